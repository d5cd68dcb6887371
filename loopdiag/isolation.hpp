// Failing-part isolation as data: what the isolation of one combination decides, before it is
// printed, so that the text report and the JSON document tell the same suspects.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "loopdiag/loop_map.hpp"
#include "loopdiag/run_context.hpp"

namespace loopdiag {

// Which rule decided, in the order the rules are tried.
enum class IsolationRule {
  no_error,        // no score at the CTL and no link score anywhere
  crc_errors,      // read and write CRC errors together
  cannot_isolate,  // CRC errors of one kind only
  link_errors,
};

enum class PartKind { enclosure, drive, controller };

// The evidence a suspect stands for.
enum class SuspectRole {
  read_edge,          // the HDU where the read scan ended, or its unit
  before_read_edge,   // the HDU before it on the loop, or its unit
  link_focus,         // the slot with the highest link score, or its unit
  before_link_focus,  // the HDU before the focus on the loop, or its unit
  busiest_unit,       // the unit with the highest total link score
};

struct Suspect {
  PartKind part;
  SuspectRole role;
  Hdu hdu;  // a drive's unit and drive; an enclosure's unit in hdu.unit; unused for the CTL
};

struct LinkFocus {
  int slot;                  // an HDU position, or the CTL slot
  int unit;                  // the unit with the highest total link score (needed when slot is an HDU)
  std::uint64_t unit_total;  // that unit's total
};

struct Isolation {
  IsolationRule rule;
  std::uint32_t read_at_ctl;   // the CTL's read score, the threshold of the CRC scans
  std::uint32_t write_at_ctl;  // the CTL's write score
  std::uint64_t link_sum;      // the link scores of every slot
  // crc_errors: the record positions l and m where the read and the write scan ended.
  int read_edge = 0;
  int write_edge = 0;
  // link_errors.
  LinkFocus focus{};
  // Whether the HDU before the read edge or the focus was looked up, and what it is (kNoHdu:
  // the edge or the focus is the first HDU of the loop).
  bool has_predecessor = false;
  Hdu predecessor = kNoHdu;
  // In the order they are named.
  std::vector<Suspect> suspects;
};

// The slot with the highest link score: among equal HDU scores the HDU later on the loop,
// since a link error at one HDU charges it and the HDU before it equally and the later one is
// the HDU that saw it; the CTL only with a score above every HDU's. The unit is the lowest of
// those with the highest total above zero.
LinkFocus find_link_focus(const Model& model, const LoopMap& map, int path, const ScoreTable& table);

Isolation isolate(const Model& model, int path, const ScoreTable& table);

// The line of a rule that names no part ("There is no error."), without its line end; null for
// the rules that name parts.
const char* verdict_text(IsolationRule rule);

// The part as a suspect line names it: "Unit-5/ENC-0", "Unit-5/HDU-2" or "CTL-0".
std::string suspect_text(const Suspect& suspect, const Combination& c);

}  // namespace loopdiag
