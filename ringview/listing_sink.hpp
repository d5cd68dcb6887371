// What the merge yields, in listing order and each entry once, and the sinks that take it: the
// text listing, JSON Lines, or the engineer's own tools linking this library.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "common/output.hpp"
#include "common/storage_view.hpp"
#include "ringview/decoder.hpp"
#include "ringview/input_failure.hpp"

namespace ringview {

// One entry that passed every filter and was written by the controller (its time is not 0).
struct ListedEntry {
  std::string_view file;                // the input as named on the command line
  std::size_t input;                    // its place among the inputs of the merge, from 0
  std::optional<unsigned> controller;   // 0 or 1 from the name's ".00" or ".01", else unknown
  std::size_t kind;                     // index into trace_kinds
  std::uint32_t time_ms;
  std::uint16_t total_number;
  std::uint64_t power_on;               // as the head line shows it: 255 after -p-
  std::uint32_t address;                // controller address of the entry's first byte
  common::StorageView bytes;            // the entry as the file stores it, in the run's storage
  Decoder body;                         // its decoded text, or its hex dump in hex code output mode

  // The body as the listing shows it, every line ended.
  void print_body(common::Output& out) const { body(out, address, bytes); }
};

class ListingSink {
 public:
  virtual ~ListingSink() = default;
  // A file that was left out, or that stopped giving entries during the merge.
  virtual void input_failed(std::string_view name, InputFailure failure) = 0;
  // The power-on count rose: what comes next was written after another power-on.
  virtual void power_on_started(std::uint64_t power_on) = 0;
  virtual void entry_listed(const ListedEntry& entry) = 0;
  // Reading failed and left no input with an entry to give: the merge ends here.
  virtual void system_error() = 0;
};

}  // namespace ringview
