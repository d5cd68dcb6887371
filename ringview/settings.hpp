// The run-wide settings of ringview, fixed by the options before the first file opens (the
// storage may still turn big-endian while the files are opened).
#pragma once

#include <bitset>
#include <cstdint>

#include "common/byte_order.hpp"
#include "ringview/trace_format.hpp"

namespace ringview {

inline constexpr std::uint64_t kNoUpperBound = 0xFFFFFFFF;

struct Settings {
  bool hex_mode = false;            // -c: bodies as hex dumps
  bool no_head_lines = false;       // -t: no entry head lines, no blank lines
  bool time_in_order = true;        // -s turns it off
  bool power_on_filter = false;     // -p with any value
  bool power_on_in_order = true;    // -p- turns it off for good
  std::uint64_t lower_bound = 0;
  std::uint64_t upper_bound = kNoUpperBound;
  common::Storage storage = common::Storage::word_swapped;  // -e: big-endian
  // --kind, --from and --to: the entries the power-on filter lets through are listed only when
  // they are of these kinds and their time lies in [from_ms, to_ms].
  std::bitset<kTraceKinds> kinds = std::bitset<kTraceKinds>().set();
  std::uint64_t from_ms = 0;
  std::uint64_t to_ms = kNoUpperBound;
};

}  // namespace ringview
