#include "dumpcarve/message_files.hpp"

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "common/byte_order.hpp"
#include "common/file_io.hpp"
#include "common/output_file.hpp"
#include "common/program.hpp"
#include "common/web_record.hpp"
#include "dumpcarve/input_file.hpp"
#include "dumpcarve/message_table.hpp"

namespace dumpcarve {

namespace {

constexpr std::string_view web_label = "CACHE0x.dmp";

struct CloseFile {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

std::FILE* open_either(Run& run, std::string_view first, std::string_view second) {
  std::FILE* file = open_input(run, std::string(first));
  return file != nullptr ? file : open_input(run, std::string(second));
}

// How the listing of one area ended; a failure has been reported.
enum class Listing { complete, read_failed, write_failed };

Listing list_messages(common::Output& out, const MessageFile& row, std::string_view label, std::FILE* input,
                      std::FILE* output, std::uint64_t start) {
  if (!common::seek_to(input, start)) {
    common::file_message(out, label, "read error");
    return Listing::read_failed;
  }
  for (std::size_t n = 0; n < row.max_records; ++n) {
    char line[message_record_size + 2];
    if (!common::read_exact(input, line, message_record_size)) {
      common::file_message(out, label, "read error");
      return Listing::read_failed;
    }
    // The area is held word-swapped: each group of four characters lies in reverse order.
    common::reverse_words(line, message_record_size);
    if (line[0] == ' ' || line[0] == '\0') break;
    line[message_record_size] = '\r';
    line[message_record_size + 1] = '\n';
    if (!common::write_exact(output, line, sizeof line)) {
      common::file_message(out, row.output, "write error");
      return Listing::write_failed;
    }
  }
  return Listing::complete;
}

}  // namespace

void write_message_files(Run& run) {
  const bool web = run.mode == Mode::web;
  // In web mode every area lies in the web dump the blocks came from, which is still open:
  // CACHE00.DMP whenever that one opens, else CACHE01.DMP.
  std::uint64_t web_base = 0;
  if (web) {
    const std::optional<std::uint64_t> start = common::web_first_data_start(run.web_file);
    if (!start) {
      common::file_message(run.out, web_label, "read error");
      return;
    }
    web_base = *start;
  }
  for (const MessageFile& row : message_file_table()) {
    const std::string_view label = web ? web_label : row.fd_label;
    const std::unique_ptr<std::FILE, CloseFile> fd_dump(web ? nullptr
                                                            : open_either(run, row.fd_first, row.fd_second));
    std::FILE* input = web ? run.web_file : fd_dump.get();
    if (input == nullptr) {
      common::file_message(run.out, label, "open error");
      return;
    }
    common::OutputFile output = run.folder.create_output(std::string(row.output), common::OutputRole::derived, &run.entries);
    if (!output.is_open()) {
      common::file_message(run.out, row.output, "open error");
      return;
    }
    const std::uint64_t start = web ? web_base + row.web_start : row.fd_start;
    const Listing listing = list_messages(run.out, row, label, input, output.file(), start);
    // A listing whose write failed is not put in place; one whose input ended keeps the lines
    // read before.
    if (listing == Listing::write_failed) continue;
    const bool placed = output.commit();
    if (listing == Listing::complete) common::file_message(run.out, row.output, placed ? "Complete" : "write error");
  }
}

}  // namespace dumpcarve
