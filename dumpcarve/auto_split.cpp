#include "dumpcarve/auto_split.hpp"

#include <cstdio>
#include <memory>
#include <string>

#include "common/file_io.hpp"
#include "common/output_file.hpp"
#include "common/program.hpp"
#include "dumpcarve/area_table.hpp"
#include "dumpcarve/input_file.hpp"

namespace dumpcarve {

namespace {

std::string source_name(int source) { return "TRAC" + std::to_string(source) + ".DMP"; }

std::string block_file_name(int block, int source) {
  return "TRC" + std::to_string(block) + std::to_string(source) + ".DMP";
}

// Copies the next trace block of source into TRCbs.DMP and reports the result.
void split_block(Run& run, std::FILE* source, int source_digit, int block, char* buffer) {
  const std::string output_name = block_file_name(block, source_digit);
  // The block files are FD trace dumps, which the cut then reads.
  common::OutputFile output = run.folder.create_output(output_name, common::OutputRole::dump);
  if (!output.is_open()) {
    common::file_message(run.out, output_name, "file create error");
    return;
  }
  if (!common::read_exact(source, buffer, trace_block_size)) {
    output.commit();  // the block file stays, empty
    common::file_message(run.out, source_name(source_digit), "read error");
    return;
  }
  const bool written = common::write_exact(output.file(), buffer, trace_block_size) && output.commit();
  common::file_message(run.out, output_name, written ? "Complete" : "write error");
}

}  // namespace

Step split_automatic_dumps(Run& run) {
  int first = 0;
  std::FILE* source = open_input(run.folder, source_name(0));
  if (source == nullptr) {
    first = 1;
    source = open_input(run.folder, source_name(1));
  }
  if (source == nullptr) {
    run.out.put("Auto dump trace data file open error\n");
    return Step::end_run;
  }
  // One trace block at a time, through one buffer for the whole split.
  const std::unique_ptr<char[]> buffer = std::make_unique_for_overwrite<char[]>(trace_block_size);
  for (int digit = first; digit <= 1; ++digit) {
    if (digit != first) {
      source = open_input(run.folder, source_name(digit));
      if (source == nullptr) break;
    }
    for (int block = 0; block <= 1; ++block) split_block(run, source, digit, block, buffer.get());
    std::fclose(source);
  }
  return Step::go_on;
}

}  // namespace dumpcarve
