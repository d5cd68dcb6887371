#include "dumpcarve/auto_split.hpp"

#include <cstdio>
#include <string>
#include <vector>

#include "common/file_io.hpp"
#include "dumpcarve/area_table.hpp"

namespace dumpcarve {

namespace {

std::string source_name(int source) { return "TRAC" + std::to_string(source) + ".DMP"; }

std::string block_file_name(int block, int source) {
  return "TRC" + std::to_string(block) + std::to_string(source) + ".DMP";
}

// Copies the next trace block of source into TRCbs.DMP and reports the result.
void split_block(common::Output& out, std::FILE* source, int source_digit, int block, std::vector<char>& buffer) {
  const std::string output_name = block_file_name(block, source_digit);
  std::FILE* output = common::open_for_write(output_name);
  if (output == nullptr) {
    out.put(output_name);
    out.put(" : file create error\n");
    return;
  }
  if (!common::read_exact(source, buffer.data(), buffer.size())) {
    std::fclose(output);
    out.put(source_name(source_digit));
    out.put(" : read error\n");
    return;
  }
  const bool written = common::write_exact(output, buffer.data(), buffer.size());
  if (!common::close_written(output) || !written) {
    out.put(output_name);
    out.put(" : write error\n");
    return;
  }
  out.put(output_name);
  out.put(" : Complete\n");
}

}  // namespace

Step split_automatic_dumps(common::Output& out) {
  int first = 0;
  std::FILE* source = common::open_for_read(source_name(0));
  if (source == nullptr) {
    first = 1;
    source = common::open_for_read(source_name(1));
  }
  if (source == nullptr) {
    out.put("Auto dump trace data file open error\n");
    return Step::end_run;
  }
  // One trace block at a time, through one buffer for the whole split.
  std::vector<char> buffer(trace_block_size);
  for (int digit = first; digit <= 1; ++digit) {
    if (digit != first) {
      source = common::open_for_read(source_name(digit));
      if (source == nullptr) break;
    }
    for (int block = 0; block <= 1; ++block) split_block(out, source, digit, block, buffer);
    std::fclose(source);
  }
  return Step::go_on;
}

}  // namespace dumpcarve
