// The run-wide storage of ringview, decided from the trace headers as they are opened.
#pragma once

#include <cstdint>

#include "common/byte_order.hpp"

namespace ringview {

// Tests the stored bytes b0..b3 of a header's oldest entry address, whose top byte is 0x01, 0x02
// or 0x98 in every trace area: b3 0x98 with b0 0x01 or 0x02, or a b3 that can be no top byte,
// means big-endian storage. Once chosen, big-endian storage holds for the rest of the run, for
// the files opened before too.
void detect_byte_order(common::Storage& mode, const std::uint8_t (&header)[16]);

}  // namespace ringview
