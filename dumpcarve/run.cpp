#include "dumpcarve/run.hpp"

#include <sys/stat.h>

#include <cstdio>
#include <span>

#include "dumpcarve/area_cutter.hpp"
#include "dumpcarve/area_table.hpp"
#include "dumpcarve/input_file.hpp"
#include "dumpcarve/message_files.hpp"
#include "dumpcarve/options.hpp"
#include "dumpcarve/web_search.hpp"

namespace dumpcarve {

namespace {

// Offsets of the blocks from the first data byte of the cache record.
constexpr std::uint64_t trace_block_offset = 9967360;
constexpr std::uint64_t giji_block_offset = 3473408;

std::string digit_name(const char* before, int digit, const char* after) {
  return before + std::to_string(digit) + after;
}

// Whether something can be reached under the name; a dangling link cannot. Another letter
// case is looked for only when the name as given leads nowhere.
bool exists(Run& run, const std::string& name) {
  struct stat info;
  if (::fstatat(run.folder.fd(), name.c_str(), &info, 0) == 0) return true;
  const std::string found = run.folder.find_case_insensitive(name, &run.entries);
  return found != name && ::fstatat(run.folder.fd(), found.c_str(), &info, 0) == 0;
}

// The first detection file that exists gives the source digit of every input.
bool select_input(Run& run) {
  const char* stem = run.mode == Mode::web ? "CACHE0" : "TRC0";
  for (int digit = 0; digit <= 1; ++digit) {
    if (exists(run, digit_name(stem, digit, ".DMP"))) {
      run.digit = digit;
      return true;
    }
  }
  run.out.put("DMP File not found\n");
  return false;
}

Step open_web_dump(Run& run) {
  const std::string name = digit_name("CACHE0", run.digit, ".DMP");
  run.web_file = open_input(run, name);
  if (run.web_file == nullptr) {
    run.out.put("read file open err:");
    run.out.put(name);
    run.out.put("\n");
    return Step::end_run;
  }
  search_cache_record(run);
  return Step::go_on;
}

// Cuts a table from its two blocks, unless a web dump had no cache record to cut from.
Step cut_blocks(Run& run, std::span<const Area> table, const char* fd_stem, const char* fd_tail,
                std::uint64_t web_offset, std::uint64_t block_size) {
  if (run.mode == Mode::web && !run.cache_data_start) return Step::go_on;
  const std::uint64_t base = run.cache_data_start.value_or(0) + web_offset;
  const std::string tail = std::to_string(run.digit) + fd_tail;
  const BlockSource blocks[2] = {
      {std::string(fd_stem) + "0" + tail, base},
      {std::string(fd_stem) + "1" + tail, base + block_size},
  };
  return cut_table(run, table, blocks);
}

void run_steps(Run& run, std::span<const std::string> options) {
  if (scan_options(run, options) == Step::end_run) return;
  if (!select_input(run)) return;
  if (run.mode == Mode::web && open_web_dump(run) == Step::end_run) return;
  if (cut_blocks(run, trace_area_table(), "TRC", ".DMP", trace_block_offset, trace_block_size) == Step::end_run) {
    return;
  }
  if (run.automatic) return;
  if (cut_blocks(run, giji_area_table(), "GIJI", "00.DMP", giji_block_offset, giji_block_size) == Step::end_run) {
    return;
  }
  write_message_files(run);
}

}  // namespace

int run(const common::Arguments& args, common::Streams& io, const common::Folder& folder) {
  Run run(io.out, folder);
  run_steps(run, std::span(args).subspan(args.empty() ? 0 : 1));
  if (run.web_file != nullptr) std::fclose(run.web_file);
  return 0;
}

}  // namespace dumpcarve
