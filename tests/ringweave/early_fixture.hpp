// Small early trace files for the command-line tests, and the lines ringweave prints for them.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/cli_row.hpp"
#include "tests/support/run_program.hpp"
#include "tests/support/temp_dir.hpp"
#include "tools/gen/early_trace.hpp"

namespace ringweave_test {

// A host-status entry ("E") of 16 bytes whose line shows nothing but its marker.
struct StatusEntry {
  std::uint32_t slot;
  std::uint32_t time_ms;
  std::uint16_t time_us;
  std::uint8_t count;
  std::uint16_t marker;
};

struct RingShape {
  bool second_generation = false;
  bool dump_prefix = false;
  std::uint32_t entry_count = 4;
  std::uint32_t write_position = 0;
  std::uint32_t oldest_entry_address = 0x1000;
  std::uint32_t entry_size = 16;
};

inline std::string status_ring(const RingShape& shape, const std::vector<StatusEntry>& entries) {
  gen::EarlyTraceLayout layout;
  layout.second_generation = shape.second_generation;
  layout.dump_prefix = shape.dump_prefix;
  layout.entry_count = shape.entry_count;
  layout.entry_size = shape.entry_size;
  layout.write_position = shape.write_position;
  layout.oldest_entry_address = shape.oldest_entry_address;
  gen::EarlyTraceImage image(layout);
  for (const StatusEntry& e : entries) {
    image.head(e.slot, {0, e.time_ms, e.time_us, 'E', e.count});
    image.half(e.slot, 12, e.marker);
  }
  const gen::Bytes& bytes = image.bytes();
  return std::string(bytes.begin(), bytes.end());
}

inline std::string padded(std::uint64_t value, std::size_t width) {
  std::string text = std::to_string(value);
  return std::string(text.size() < width ? width - text.size() : 0, ' ') + text;
}

inline std::string hex4(std::uint32_t value) {
  static const char digits[] = "0123456789abcdef";
  std::string text;
  for (int shift = 12; shift >= 0; shift -= 4) text += digits[(value >> shift) & 0xF];
  return text;
}

// Head line, status line and blank line of one host-status entry.
inline std::string first_entry(std::uint32_t ms, std::uint16_t us, int count, std::uint16_t marker) {
  return "Trace Kind = HCMDTRC  Time = " + padded(ms, 10) + " ms  " + padded(us, 5) + " us : PS Count = " +
         std::to_string(count) + "\n## Status send    (" + hex4(marker) + ") STAT:00, MSG:00, S_FLAG:00\n\n";
}

inline std::string second_entry(std::uint32_t ms, int count, std::uint16_t marker) {
  return "Trace Kind = HCMDTRC  Time = " + padded(ms, 10) + " ms  : PS Count = " + std::to_string(count) +
         "\n## Status send    (" + hex4(marker) + ") STAT:00, MSG:00, S_FLAG:00, Nego.Info.:Async(0000)\n\n";
}

inline std::string power_on(int count) { return "<<<<<<<< P/S ON START : " + std::to_string(count) + " th>>>>>>>>\n"; }

inline const std::string kEnd = "---------- End of Trace ----------\n";

inline const std::string kBanner =
    "Host Command Trace Analysis tool     Ver 2.01\n"
    "Disk array maintenance suite, early trace merger; free for field engineering use\n"
    "\n";

inline const std::string kUsage =
    "Usage : ringweave [-c] [-t] [-pn] [-qz220] [-o output_file] [input_file1] [input_file2]\n"
    "  options\n"
    "    -c             : display the result in Hexagonal code.\n"
    "    -t             : not display time header.\n"
    "    -pn            : display the result which occurred on specified \n"
    "                     power on count \"n\". (n = power on count)\n"
    "    -qz220         : for qz220 trace file.\n"
    "    -o output_file : output the result to specified \"output_file\".\n"
    "                     (output_file = output file name)\n";

// A generated sample set of early traces of both controllers in dir (every decoded kind, two
// power-ons); false when it cannot be written.
inline bool write_sample_set(const test_support::TempDir& dir, bool second_generation, std::uint32_t entry_count,
                             std::uint32_t seed) {
  gen::EarlySampleSet set;
  set.second_generation = second_generation;
  set.entry_count = entry_count;
  return gen::write_early_sample_set(dir.path(), set, seed);
}

using test_support::Files;

// A run of ringweave in a fresh folder holding the files: out is its whole standard output,
// err what follows the banner on standard error.
inline test_support::CliRow row(std::string name, Files files, std::vector<std::string> args, std::string out,
                                const std::string& err, int status) {
  return {.name = std::move(name),
          .program = "ringweave",
          .files = std::move(files),
          .args = std::move(args),
          .out = std::move(out),
          .err = kBanner + err,
          .status = status};
}

}  // namespace ringweave_test
