// The areas of the controller's trace and GIJI blocks, in the order they lie in memory.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace dumpcarve {

inline constexpr std::uint64_t trace_block_size = 1534288;
inline constexpr std::uint64_t giji_block_size = 256688;

enum class AreaKind {
  headered,  // a trace ring: 16-byte header, then entry_count x entry_size bytes of entries
  fixed,     // a fixed number of bytes, copied as they are
  skipped,   // a fixed number of bytes passed over; no file
};

struct Area {
  std::string_view name;
  AreaKind kind;
  std::uint64_t length;  // fixed and skipped areas only
};

std::span<const Area> trace_area_table();
std::span<const Area> giji_area_table();

}  // namespace dumpcarve
