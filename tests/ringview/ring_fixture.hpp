// Small trace dump files for the ringview tests, and the texts that ringview prints for them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/byte_order.hpp"
#include "tests/support/run_program.hpp"
#include "tests/support/temp_dir.hpp"
#include "tools/gen/trace_files.hpp"

namespace ringview_test {

// One slot of a ring, in file order.
struct Slot {
  std::uint16_t sequence;
  std::uint32_t time;
  std::uint16_t total;
  std::uint8_t power_on;
};

// A ring of head-only entries (12 bytes, so a hex-dumped kind prints its head line alone).
std::string ring_file(common::Storage storage, const std::vector<Slot>& slots, std::uint32_t entry_size = 12,
                      std::uint32_t oldest_address = 0x01000000);

// "Trace Kind = " label "Time = %10u ms  Total No = %8u : PS Count = %d\n".
std::string head_line(const std::string& label, std::uint32_t time, std::uint32_t total, int power_on);

// The P/S ON START line of power-on count p.
std::string power_on_line(int power_on);

// The trace files of both controllers that dumpgen writes with seed 7, in "word-swapped" or
// "big-endian" storage.
void generate_traces(const test_support::TempDir& dir, const char* storage);

// Runs ringview in the folder.
test_support::RunResult run_ringview(const test_support::TempDir& dir, const std::vector<std::string>& args);

}  // namespace ringview_test
