#include "common/output_capture.hpp"

namespace common {

std::string_view OutputCapture::take() {
  // Most takes fit in the buffer: taken from there, they are never copied.
  if (collected_.empty() && out_.encoding() == Encoding::cp932) return out_.take_buffered();
  out_.flush();
  taken_.swap(collected_);  // both keep their room, so a long run allocates only at its start
  collected_.clear();
  return taken_;
}

}  // namespace common
