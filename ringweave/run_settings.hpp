// What the options of one run set, and the two streams it writes.
#pragma once

#include <cstdint>
#include <string_view>

#include "common/encoding.hpp"
#include "common/output.hpp"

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
};

// Messages go to standard error, the listing to the report stream; the report is drained
// first so that both keep their order on one console.
class Console {
 public:
  Console(common::Output& report, common::Output& errors) : report_(&report), errors_(errors) {}

  common::Output& report() { return *report_; }
  void set_report(common::Output& report) { report_ = &report; }

  void message(std::string_view text);
  // "NAME : TEXT\n", the form of every failure that concerns one file.
  void file_message(std::string_view name, std::string_view text);

 private:
  common::Output* report_;
  common::Output& errors_;
};

}  // namespace ringweave
