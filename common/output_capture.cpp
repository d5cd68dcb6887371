#include "common/output_capture.hpp"

namespace common {

// What went past the buffer, or through a converter, is collected whole first.
std::string_view OutputCapture::take_collected() {
  out_.flush();
  taken_.swap(collected_);  // both keep their room, so a long run allocates only at its start
  collected_.clear();
  return taken_;
}

}  // namespace common
