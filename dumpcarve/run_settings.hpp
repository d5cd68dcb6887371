// What the command line and the input search decide for one run of dumpcarve.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>

#include "common/output.hpp"

namespace dumpcarve {

enum class Mode { fd, web };

// How a step ended: the run goes on, or the program ends here (always with exit code 0).
enum class Step { go_on, end_run };

struct Run {
  explicit Run(common::Output& output) : out(output) {}

  common::Output& out;
  Mode mode = Mode::fd;
  bool automatic = false;  // set by -z: trace areas only
  int digit = 0;           // the source digit of the input files found
  std::FILE* web_file = nullptr;                     // CACHE0c.DMP, open from the search to the end
  std::optional<std::uint64_t> cache_data_start;     // first data byte of the cache record
};

}  // namespace dumpcarve
