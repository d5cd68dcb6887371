// Cutting the areas of a trace or GIJI block into one file each, named "%s.%02d" from the
// area's name and the block number.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "dumpcarve/area_table.hpp"
#include "dumpcarve/run_settings.hpp"

namespace dumpcarve {

// Where a block lies: a file of its own in an FD dump, an offset into the web dump otherwise.
struct BlockSource {
  std::string fd_name;
  std::uint64_t web_offset = 0;
};

// Cuts the areas of block 0 and then of block 1. Every failure ends the run.
Step cut_table(Run& run, std::span<const Area> table, const BlockSource (&blocks)[2]);

}  // namespace dumpcarve
