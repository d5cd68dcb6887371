#include "common/output_capture.hpp"

namespace common {

std::string_view OutputCapture::take() {
  out_.flush();
  taken_.swap(collected_);  // both keep their room, so a long run allocates only at its start
  collected_.clear();
  return taken_;
}

}  // namespace common
