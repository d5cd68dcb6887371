/*
 * Builds ring files in memory, formats the head and power-on lines expected for them, and starts
 * the generator and ringview for the tests. The generator runs inside the test process, while
 * ringview runs as a program in the test's folder.
 */
#include "tests/ringview/ring_fixture.hpp"

#include <gtest/gtest.h>

#include <cstdio>

#include "tests/support/cp932.hpp"
#include "tools/gen/registry.hpp"

namespace ringview_test {

std::string ring_file(common::Storage storage, const std::vector<Slot>& slots, std::uint32_t entry_size,
                      std::uint32_t oldest_address) {
  gen::TraceFile file(storage, oldest_address, static_cast<std::uint32_t>(slots.size()), entry_size);
  for (std::size_t i = 0; i < slots.size(); ++i) {
    gen::TraceHead head;
    head.sequence_number = slots[i].sequence;
    head.time_ms = slots[i].time;
    head.total_number = slots[i].total;
    head.power_on_count = slots[i].power_on;
    file.head(i, head);
  }
  return std::string(file.bytes().begin(), file.bytes().end());
}

std::string head_line(const std::string& label, std::uint32_t time, std::uint32_t total, int power_on) {
  char text[160];
  // The label is followed directly by "Time", so it must bring its own padding. Text beyond 159
  // characters is cut.
  std::snprintf(text, sizeof text, "Trace Kind = %sTime = %10u ms  Total No = %8u : PS Count = %d\n", label.c_str(),
                time, total, power_on);
  return text;
}

std::string power_on_line(int power_on) {
  return test_support::cp932("<<<<<<<< P/S ON START : " + std::to_string(power_on) + " 回目 >>>>>>>>\n");
}

void generate_traces(const test_support::TempDir& dir, const char* storage) {
  std::vector<std::string> words = {"dumpgen", "traces", dir.path(), "--seed", "7", storage};
  std::vector<char*> argv;
  // These pointers lead into words, which must not grow or change from here on.
  for (std::string& word : words) argv.push_back(word.data());
  // A failed ASSERT leaves only this function; the calling test goes on unless it checks for the
  // failure.
  ASSERT_EQ(gen::run_command_line(static_cast<int>(argv.size()), argv.data()), 0);
}

test_support::RunResult run_ringview(const test_support::TempDir& dir, const std::vector<std::string>& args) {
  return test_support::run_program(test_support::program_path("ringview"), args, dir.path());
}

}  // namespace ringview_test
