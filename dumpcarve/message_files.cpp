#include "dumpcarve/message_files.hpp"

#include <sys/types.h>

#include <cstdio>
#include <limits>
#include <optional>
#include <string>
#include <utility>

#include "common/file_io.hpp"
#include "common/web_record.hpp"
#include "dumpcarve/message_table.hpp"

namespace dumpcarve {

namespace {

constexpr std::string_view web_label = "CACHE0x.dmp";

void report(common::Output& out, std::string_view name, std::string_view what) {
  out.put(name);
  out.put(" : ");
  out.put(what);
  out.put("\n");
}

std::FILE* open_either(std::string_view first, std::string_view second) {
  std::FILE* file = common::open_for_read(std::string(first));
  return file != nullptr ? file : common::open_for_read(std::string(second));
}

std::FILE* open_web_dump() { return open_either("CACHE00.DMP", "CACHE01.DMP"); }

// Where the first record's data begin in the web dump; nothing after an error message.
std::optional<std::uint64_t> web_data_start(common::Output& out) {
  std::FILE* file = open_web_dump();
  if (file == nullptr) {
    report(out, web_label, "open error");
    return std::nullopt;
  }
  const std::optional<std::uint64_t> start = common::web_first_data_start(file);
  std::fclose(file);
  if (!start) report(out, web_label, "read error");
  return start;
}

bool seek_to(std::FILE* file, std::uint64_t position) {
  return position <= static_cast<std::uint64_t>(std::numeric_limits<off_t>::max()) &&
         ::fseeko(file, static_cast<off_t>(position), SEEK_SET) == 0;
}

// The area is held word-swapped: each group of four characters lies in reverse order.
void unswap_words(char* record) {
  for (std::size_t at = 0; at < message_record_size; at += 4) {
    std::swap(record[at], record[at + 3]);
    std::swap(record[at + 1], record[at + 2]);
  }
}

// Lists the records of one area; false when a read or write failed (already reported).
bool list_messages(common::Output& out, const MessageFile& row, std::string_view label, std::FILE* input,
                   std::FILE* output, std::uint64_t start) {
  if (!seek_to(input, start)) {
    report(out, label, "read error");
    return false;
  }
  for (std::size_t n = 0; n < row.max_records; ++n) {
    char line[message_record_size + 2];
    if (!common::read_exact(input, line, message_record_size)) {
      report(out, label, "read error");
      return false;
    }
    unswap_words(line);
    if (line[0] == ' ' || line[0] == '\0') break;
    line[message_record_size] = '\r';
    line[message_record_size + 1] = '\n';
    if (!common::write_exact(output, line, sizeof line)) {
      report(out, row.output, "write error");
      return false;
    }
  }
  return true;
}

}  // namespace

void write_message_files(Run& run) {
  std::uint64_t web_base = 0;
  if (run.mode == Mode::web) {
    const std::optional<std::uint64_t> start = web_data_start(run.out);
    if (!start) return;
    web_base = *start;
  }
  for (const MessageFile& row : message_file_table()) {
    const bool web = run.mode == Mode::web;
    const std::string_view label = web ? web_label : row.fd_label;
    std::FILE* input = web ? open_web_dump() : open_either(row.fd_first, row.fd_second);
    if (input == nullptr) {
      report(run.out, label, "open error");
      return;
    }
    std::FILE* output = common::open_for_write(std::string(row.output));
    if (output == nullptr) {
      std::fclose(input);
      report(run.out, row.output, "open error");
      return;
    }
    const std::uint64_t start = web ? web_base + row.web_start : row.fd_start;
    bool listed = list_messages(run.out, row, label, input, output, start);
    std::fclose(input);
    if (!common::close_written(output) && listed) {
      report(run.out, row.output, "write error");
      listed = false;
    }
    if (listed) report(run.out, row.output, "Complete");
  }
}

}  // namespace dumpcarve
