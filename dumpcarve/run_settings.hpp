// What the command line and the input search decide for one run of dumpcarve.
#pragma once

#include <cstddef>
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
  common::KnownEntries entries;                   // the folder changes only by the run's outputs

  // Areas and trace blocks are copied through it a piece at a time, so that no header can make
  // the program hold a whole ring; made at its first use.
  static constexpr std::size_t copy_piece_size = 1 << 16;
  char* copy_buffer() {
    if (!copy_buffer_) copy_buffer_ = std::make_unique_for_overwrite<char[]>(copy_piece_size);
    return copy_buffer_.get();
  }

 private:
  std::unique_ptr<char[]> copy_buffer_;
};

}  // namespace dumpcarve
