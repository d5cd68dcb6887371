/*
 * Switches the run's storage to big-endian when two header bytes call for it, and never switches
 * it back.
 */
#include "ringview/byte_order_detect.hpp"

namespace ringview {

void detect_byte_order(common::Storage& mode, const std::uint8_t (&header)[16]) {
  const std::uint8_t first = header[0];
  const std::uint8_t last = header[3];
  if (last == 0x98) {
    if (first == 0x01 || first == 0x02) mode = common::Storage::big_endian;
    // With 0x98 at both ends either order fits, so mode stays.
    return;
  }
  if (last == 0x01 || last == 0x02) return;
  mode = common::Storage::big_endian;
}

}  // namespace ringview
