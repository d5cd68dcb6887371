// Failing-part isolation: from the scores of a combination, the numbered list of the
// enclosures, drives or the controller most likely at fault.
#include "loopdiag/isolation.hpp"

#include "loopdiag/reports.hpp"

namespace loopdiag {

namespace {

using Slot = std::size_t;

// Prints the numbered suspect lines of one combination.
class SuspectPrinter {
 public:
  SuspectPrinter(RunContext& run, const Combination& c) : run_(run), c_(c) {}

  void enclosure(int unit) { run_.out.printf("Error #%d.Unit-%d/ENC-%d\n", next(), unit, c_.loop); }
  void drive(const Hdu& hdu) { run_.out.printf("Error #%d.Unit-%d/HDU-%d\n", next(), hdu.unit, hdu.drive); }
  void controller() { run_.out.printf("Error #%d.CTL-%d\n", next(), c_.ctl); }

 private:
  int next() { return static_cast<int>(++run_.error_line_counter); }
  RunContext& run_;
  const Combination& c_;
};

std::uint8_t code_at(const Model& model, int path, int position) {
  return model.hdu_list[static_cast<Slot>(path)][static_cast<Slot>(position)];
}

Hdu hdu_of(std::uint8_t code) { return {hdu_unit(code), hdu_drive(code)}; }

// Read and write CRC errors together: the suspects lie where the read scores fall below the
// CTL's read score and where the write scores stop falling below it (the same threshold for
// both scans).
void isolate_crc_errors(RunContext& run, const Combination& c, const ScoreTable& table, SuspectPrinter& print) {
  const int n = run.model.positions;
  const std::uint32_t threshold = table.read[static_cast<Slot>(n)];
  int l = n;
  for (int i = 0; i < n; ++i) {
    if (table.read[static_cast<Slot>(i)] < threshold) {
      l = i;
      break;
    }
  }
  if (l != 0) --l;
  int m = -1;
  for (int i = n - 1; i >= 0; --i) {
    if (table.write[static_cast<Slot>(i)] < threshold) {
      m = i;
      break;
    }
  }
  if (m != n - 1) ++m;

  const std::uint8_t e_code = code_at(run.model, c.path, l);
  const Hdu e = hdu_of(e_code);
  if (m == l) {
    const Hdu p = loop_predecessor(run.model, c.path, e_code);
    print.drive(e);
    print.drive(p);
    print.enclosure(e.unit);
    if (p.unit != e.unit) print.enclosure(p.unit);
  } else if (m < l || hdu_unit(code_at(run.model, c.path, m)) == e.unit) {
    print.enclosure(e.unit);
  }
}

void isolate_link_errors(RunContext& run, const Combination& c, const ScoreTable& table, SuspectPrinter& print) {
  const LoopMap map(run.model, c.path);
  const LinkFocus focus = find_link_focus(run.model, map, c.path, table);
  if (focus.slot == map.ctl_slot()) {
    print.controller();
    return;
  }
  const std::uint8_t h_code = code_at(run.model, c.path, focus.slot);
  const Hdu h = hdu_of(h_code);
  if (focus.unit == h.unit) {
    const Hdu p = loop_predecessor(run.model, c.path, h_code);
    if (p.unit != h.unit) print.enclosure(p.unit);
    print.enclosure(focus.unit);
    print.drive(p);
    print.drive(h);
  } else {
    print.enclosure(h.unit);
    print.enclosure(focus.unit);
    print.drive(h);
  }
}

void isolate_combination(RunContext& run, const Combination& c) {
  const ScoreTable& table = run.scores_of(c);
  const Slot ctl_slot = static_cast<Slot>(run.model.positions);
  std::uint64_t link_sum = 0;
  for (Slot s = 0; s <= ctl_slot; ++s) link_sum += table.link[s];
  const std::uint32_t read_at_ctl = table.read[ctl_slot];
  const std::uint32_t write_at_ctl = table.write[ctl_slot];

  common::Output& out = run.out;
  out.put("<<<<< Obstacle part specialization result : ");
  out.printf("CTL#%d/PATH#%d/LOOP#%d >>>>>\n", c.ctl, c.path, c.loop);
  SuspectPrinter print(run, c);
  if (read_at_ctl == 0 && write_at_ctl == 0 && link_sum == 0) {
    out.put("There is no error.\n");
  } else if (read_at_ctl != 0 && write_at_ctl != 0) {
    isolate_crc_errors(run, c, table, print);
  } else if (link_sum == 0) {
    out.put("Sorry, Part specialization cannot be carried out.\n");
  } else {
    isolate_link_errors(run, c, table, print);
  }
  out.put("----------------------------------------------------------\n\n");
}

}  // namespace

LinkFocus find_link_focus(const Model& model, const LoopMap& map, int path, const ScoreTable& table) {
  int slot = map.at_loop_place(0);
  for (int k = 1; k < map.positions(); ++k) {
    const int x = map.at_loop_place(k);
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
    if (unit_totals[static_cast<Slot>(u)] > best) {
      best = unit_totals[static_cast<Slot>(u)];
      unit = u;
    }
  }
  return {slot, unit};
}

void isolate_failing_part(RunContext& run) {
  for_each_selected(run, [&](const Combination& c) { isolate_combination(run, c); });
}

}  // namespace loopdiag
