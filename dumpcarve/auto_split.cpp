#include "dumpcarve/auto_split.hpp"

#include <cstdio>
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

// How the copy of a trace block ended.
enum class BlockCopy { whole, source_ended, write_failed };

// Copies the next trace block of source to output through the run's buffer. A source that ends
// inside the block is told apart from a failed write even when a write failed before it, as if
// the block had been read whole first.
BlockCopy copy_block(Run& run, std::FILE* source, std::FILE* output) {
  char* const buffer = run.copy_buffer();
  bool write_failed = false;
  for (std::size_t left = trace_block_size; left > 0;) {
    const std::size_t piece = left < Run::copy_piece_size ? left : Run::copy_piece_size;
    if (!common::read_exact(source, buffer, piece)) return BlockCopy::source_ended;
    write_failed = write_failed || !common::write_exact(output, buffer, piece);
    left -= piece;
  }
  return write_failed ? BlockCopy::write_failed : BlockCopy::whole;
}

// Copies the next trace block of source into TRCbs.DMP and reports the result.
void split_block(Run& run, std::FILE* source, int source_digit, int block) {
  const std::string output_name = block_file_name(block, source_digit);
  // The block files are FD trace dumps, which the cut then reads.
  common::OutputFile output = run.folder.create_output(output_name, common::OutputRole::dump, &run.entries);
  if (!output.is_open()) {
    common::file_message(run.out, output_name, "file create error");
    return;
  }
  const BlockCopy copied = copy_block(run, source, output.file());
  if (copied == BlockCopy::source_ended) {
    // The block file stays, empty: the pieces copied before the end are dropped with the file.
    if (std::ftell(output.file()) != 0) output = run.folder.create_output(output_name, common::OutputRole::dump, &run.entries);
    output.commit();
    common::file_message(run.out, source_name(source_digit), "read error");
    return;
  }
  const bool written = copied == BlockCopy::whole && output.commit();
  common::file_message(run.out, output_name, written ? "Complete" : "write error");
}

}  // namespace

Step split_automatic_dumps(Run& run) {
  int first = 0;
  std::FILE* source = open_input(run, source_name(0));
  if (source == nullptr) {
    first = 1;
    source = open_input(run, source_name(1));
  }
  if (source == nullptr) {
    run.out.put("Auto dump trace data file open error\n");
    return Step::end_run;
  }
  for (int digit = first; digit <= 1; ++digit) {
    if (digit != first) {
      source = open_input(run, source_name(digit));
      if (source == nullptr) break;
    }
    for (int block = 0; block <= 1; ++block) split_block(run, source, digit, block);
    std::fclose(source);
  }
  return Step::go_on;
}

}  // namespace dumpcarve
