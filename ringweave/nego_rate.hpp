// The transfer rate that a host's negotiation word stands for, as the status lines of the
// second generation show it.
#pragma once

#include <cstdint>

namespace ringweave {

enum class NegoKind : std::uint8_t { async, narrow, wide, unknown };

struct NegoRate {
  NegoKind kind;
  unsigned mb_per_s;  // whole MB/s for narrow and wide, 0 for a period without a listed offset
};

// Async when no offset is set (the low five bits); unknown for a period the table lacks.
NegoRate nego_rate(std::uint16_t word);

}  // namespace ringweave
