// What the command line and the input search decide for one run of dumpcarve.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>

#include "common/folder.hpp"
#include "common/output.hpp"

namespace dumpcarve {

enum class Mode { fd, web };

// How a step ended: the run goes on, or the program ends here (always with exit code 0).
enum class Step { go_on, end_run };

struct Run {
  Run(common::Output& output, const common::Folder& working_folder) : out(output), folder(working_folder) {}

  common::Output& out;
  const common::Folder& folder;  // every input and output is a name in it
  Mode mode = Mode::fd;
  bool automatic = false;                         // set by -z: trace areas only
  int digit = 0;                                  // the source digit of the input files found
  std::FILE* web_file = nullptr;                  // CACHE0c.DMP, open from the search to the end
  std::optional<std::uint64_t> cache_data_start;  // first data byte of the cache record
  std::unique_ptr<char[]> copy_buffer;            // every area passes through it; made at the first cut
};

}  // namespace dumpcarve
