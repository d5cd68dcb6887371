// Failing-part isolation: from the scores of a combination, the enclosures, drives or the
// controller most likely at fault.
#include "loopdiag/isolation.hpp"

namespace loopdiag {

namespace {

using Slot = std::size_t;

// Takes HDU positions only; callers deal with the CTL slot, which lies one past them, before
// coming here.
std::uint8_t code_at(const Model& model, int path, int position) {
  return model.hdu_list[static_cast<Slot>(path)][static_cast<Slot>(position)];
}

Hdu hdu_of(std::uint8_t code) { return {hdu_unit(code), hdu_drive(code)}; }

void name_drive(Isolation& result, SuspectRole role, const Hdu& hdu) {
  result.suspects.push_back({PartKind::drive, role, hdu});
}
void name_enclosure(Isolation& result, SuspectRole role, int unit) {
  result.suspects.push_back({PartKind::enclosure, role, {unit, kNoHdu.drive}});
}

// Read and write CRC errors together: the suspects lie where the read scores fall below the
// CTL's read score and where the write scores stop falling below it (the same threshold for
// both scans).
void isolate_crc_errors(const Model& model, int path, const ScoreTable& table, Isolation& result) {
  const int n = model.positions;
  const std::uint32_t threshold = result.read_at_ctl;
  // n stands for "no read score below the threshold" and becomes the last position after the step
  // back. With threshold 5 and read scores 5 5 2 0 the scan stops at 2, so l ends at 1; a stop at
  // 0 stays at 0.
  int l = n;
  for (int i = 0; i < n; ++i) {
    if (table.read[static_cast<Slot>(i)] < threshold) {
      l = i;
      break;
    }
  }
  if (l != 0) --l;
  // The mirror case: -1 stands for "no write score below the threshold" and becomes 0. With
  // threshold 5 and write scores 1 3 5 5 the scan stops at 1, so m ends at 2; a stop at the last
  // position stays there. Both edges are thus valid positions for code_at.
  int m = -1;
  for (int i = n - 1; i >= 0; --i) {
    if (table.write[static_cast<Slot>(i)] < threshold) {
      m = i;
      break;
    }
  }
  if (m != n - 1) ++m;
  result.read_edge = l;
  result.write_edge = m;

  const std::uint8_t e_code = code_at(model, path, l);
  const Hdu e = hdu_of(e_code);
  // Both scans met at one HDU, which narrows the suspects to that drive and the one before it on
  // the loop. The second enclosure is named only when the two drives sit in different units.
  if (m == l) {
    const Hdu p = loop_predecessor(model, path, e_code);
    result.has_predecessor = true;
    result.predecessor = p;
    name_drive(result, SuspectRole::read_edge, e);
    name_drive(result, SuspectRole::before_read_edge, p);
    name_enclosure(result, SuspectRole::read_edge, e.unit);
    if (p.unit != e.unit) name_enclosure(result, SuspectRole::before_read_edge, p.unit);
  } else if (m < l || hdu_unit(code_at(model, path, m)) == e.unit) {
    // The edges differ, so no single drive is named. When the write edge lies further on and in
    // another unit, the suspect list stays empty.
    name_enclosure(result, SuspectRole::read_edge, e.unit);
  }
}

void isolate_link_errors(const Model& model, int path, const ScoreTable& table, Isolation& result) {
  const LoopMap map(model, path);
  const LinkFocus focus = find_link_focus(model, map, path, table);
  result.focus = focus;
  // Must come before code_at, since the CTL slot has no entry among the HDU positions.
  if (focus.slot == map.ctl_slot()) {
    result.suspects.push_back({PartKind::controller, SuspectRole::link_focus, kNoHdu});
    return;
  }
  const std::uint8_t h_code = code_at(model, path, focus.slot);
  const Hdu h = hdu_of(h_code);
  // The highest single slot and the highest unit total agree on the unit here, so the loop
  // predecessor is looked up as well. When they disagree, both enclosures are named but only the
  // drive at the focus.
  if (focus.unit == h.unit) {
    const Hdu p = loop_predecessor(model, path, h_code);
    result.has_predecessor = true;
    result.predecessor = p;
    if (p.unit != h.unit) name_enclosure(result, SuspectRole::before_link_focus, p.unit);
    name_enclosure(result, SuspectRole::link_focus, focus.unit);
    name_drive(result, SuspectRole::before_link_focus, p);
    name_drive(result, SuspectRole::link_focus, h);
  } else {
    name_enclosure(result, SuspectRole::link_focus, h.unit);
    name_enclosure(result, SuspectRole::busiest_unit, focus.unit);
    name_drive(result, SuspectRole::link_focus, h);
  }
}

}  // namespace

LinkFocus find_link_focus(const Model& model, const LoopMap& map, int path, const ScoreTable& table) {
  int slot = map.at_loop_place(0);
  for (int k = 1; k < map.positions(); ++k) {
    const int x = map.at_loop_place(k);
    // The walk follows loop order, not record positions, so >= lets the later HDU on the loop win
    // a tie: scores 3 7 7 along the loop pick the third.
    if (table.link[static_cast<Slot>(x)] >= table.link[static_cast<Slot>(slot)]) slot = x;
  }
  if (table.link[static_cast<Slot>(map.ctl_slot())] > table.link[static_cast<Slot>(slot)]) slot = map.ctl_slot();

  std::array<std::uint64_t, 16> unit_totals{};
  for (int x = 0; x < map.positions(); ++x) {
    unit_totals[static_cast<Slot>(hdu_unit(code_at(model, path, x)))] += table.link[static_cast<Slot>(x)];
  }
  int unit = 0;
  std::uint64_t best = 0;
  for (int u = 0; u < model.units; ++u) {
    // Strictly greater keeps the lowest unit on a tie. If only the CTL has a link score, unit
    // stays 0, and isolate_link_errors returns at the CTL without using it.
    if (unit_totals[static_cast<Slot>(u)] > best) {
      best = unit_totals[static_cast<Slot>(u)];
      unit = u;
    }
  }
  return {slot, unit, best};
}

Isolation isolate(const Model& model, int path, const ScoreTable& table) {
  const Slot ctl_slot = static_cast<Slot>(model.positions);
  Isolation result{};
  // The bound is inclusive because the CTL's own link score sits in the slot after the last HDU.
  for (Slot s = 0; s <= ctl_slot; ++s) result.link_sum += table.link[s];
  result.read_at_ctl = table.read[ctl_slot];
  result.write_at_ctl = table.write[ctl_slot];
  if (result.read_at_ctl == 0 && result.write_at_ctl == 0 && result.link_sum == 0) {
    result.rule = IsolationRule::no_error;
  } else if (result.read_at_ctl != 0 && result.write_at_ctl != 0) {
    result.rule = IsolationRule::crc_errors;
    isolate_crc_errors(model, path, table, result);
  } else if (result.link_sum == 0) {
    // Exactly one of the two CTL scores is nonzero here, as the branches above took the cases of
    // none and both.
    result.rule = IsolationRule::cannot_isolate;
  } else {
    // A single kind of CRC error does not prevent this branch: with read 4, write 0 and link sum 9
    // the link scores decide.
    result.rule = IsolationRule::link_errors;
    isolate_link_errors(model, path, table, result);
  }
  return result;
}

const char* verdict_text(IsolationRule rule) {
  if (rule == IsolationRule::no_error) return "There is no error.";
  if (rule == IsolationRule::cannot_isolate) return "Sorry, Part specialization cannot be carried out.";
  return nullptr;
}

std::string suspect_text(const Suspect& suspect, const Combination& c) {
  switch (suspect.part) {
    case PartKind::enclosure:
      return "Unit-" + std::to_string(suspect.hdu.unit) + "/ENC-" + std::to_string(c.loop);
    case PartKind::drive:
      return "Unit-" + std::to_string(suspect.hdu.unit) + "/HDU-" + std::to_string(suspect.hdu.drive);
    case PartKind::controller:
      break;
  }
  // The controller case breaks out to here, so the function returns a text on every path; the
  // number comes from the combination, not from the suspect.
  return "CTL-" + std::to_string(c.ctl);
}

}  // namespace loopdiag
