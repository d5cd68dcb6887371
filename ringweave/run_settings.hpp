// What the options of one run set, and the two streams it writes.
#pragma once

#include <bitset>
#include <cstdint>
#include <string_view>

#include "common/encoding.hpp"
#include "common/output.hpp"
#include "ringweave/listing_sink.hpp"
#include "ringweave/trace_kinds.hpp"

namespace ringweave {

struct RunSettings {
  bool hex_flag = false;           // -c: bodies as hex dumps, no blank line between entries
  bool no_head = false;            // -t: no head line, no blank line between entries
  bool filter = false;             // any -p: only entries whose count lies in from..to
  bool time_only = false;          // -p-: power-on counts are not compared
  bool second_generation = false;  // -qz220
  std::uint32_t from = 0;
  std::uint32_t to = 0xFFFFFFFF;

  // The suite's own options.
  common::Encoding encoding = common::Encoding::cp932;  // of the listing, on standard output or in the -o file
  bool json = false;                                    // --json: JSON Lines instead of the listing
  std::bitset<kTraceKinds> kinds;                       // --kind: the kinds shown; none named shows all
  std::uint32_t from_ms = 0;                            // --from, --to: the times shown, inclusive
  std::uint32_t to_ms = 0xFFFFFFFF;

  // Whether the suite's filters let an entry of kind and time through.
  bool shows(std::size_t kind, std::uint32_t time_ms) const {
    return (kinds.none() || kinds.test(kind)) && time_ms >= from_ms && time_ms <= to_ms;
  }
};

// Messages go to standard error, the listing to the report stream; the report is drained
// first so that both keep their order on one console.
class Console {
 public:
  Console(common::Output& report, common::Output& errors) : report_(&report), errors_(errors) {}

  common::Output& report() { return *report_; }
  void set_report(common::Output& report) { report_ = &report; }
  // The sink that also hears of every input skipped or dropped.
  void set_sink(ListingSink* sink) { sink_ = sink; }

  void message(std::string_view text);
  // "NAME : TEXT\n", the form of every failure that concerns one file.
  void file_message(std::string_view name, std::string_view text);
  // An input skipped or dropped: its message, and the sink's record of it.
  void input_failure(std::string_view name, std::string_view text);
  // The sink's record alone, for an input whose message is not of the "NAME : TEXT" form.
  void record_failure(std::string_view name, std::string_view text);

 private:
  // Writes what the report holds before a message goes to standard error.
  void drain_report();

  common::Output* report_;
  common::Output& errors_;
  ListingSink* sink_ = nullptr;
};

}  // namespace ringweave
