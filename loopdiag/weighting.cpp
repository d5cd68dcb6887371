// Suspect weighting: every error of an evacuation record is charged to the parts that the
// failing transfer passed on its loop.
//  - A write error at an HDU passed every HDU before it on the loop and the CTL.
//  - A read error at an HDU passed every HDU after it on the loop and the CTL.
//  - A link error lies between the HDU that saw it and the one just before it.
#include "loopdiag/loop_map.hpp"
#include "loopdiag/reports.hpp"
#include "loopdiag/row_label.hpp"

namespace loopdiag {

namespace {

void charge_ctl(ScoreTable& table, const LoopMap& map, const CounterBlock& ctl) {
  const int ctl_slot = map.ctl_slot();
  if (ctl.write != 0) {
    for (int slot = 0; slot <= ctl_slot; ++slot) table.write[static_cast<std::size_t>(slot)] += ctl.write;
  }
  if (ctl.link != 0) {
    // The CTL has no HDU before it: its upstream "none" is its own slot again, charged twice.
    table.link[static_cast<std::size_t>(ctl_slot)] += ctl.link;
    table.link[static_cast<std::size_t>(map.upstream_of(ctl_slot))] += ctl.link;
  }
}

// Adds count to `scores` at every slot met walking from x with `next` until none, then at the CTL.
template <typename Next>
void charge_walk(std::array<std::uint32_t, kMaxPositions + 1>& scores, const LoopMap& map, int x,
                 std::uint16_t count, Next next) {
  for (int y = next(x); y != map.ctl_slot(); y = next(y)) scores[static_cast<std::size_t>(y)] += count;
  scores[static_cast<std::size_t>(map.ctl_slot())] += count;
}

void charge_hdu(ScoreTable& table, const LoopMap& map, int x, const CounterBlock& hdu) {
  if (hdu.write != 0) charge_walk(table.write, map, x, hdu.write, [&](int y) { return map.upstream_of(y); });
  if (hdu.read != 0) charge_walk(table.read, map, x, hdu.read, [&](int y) { return map.downstream_of(y); });
  if (hdu.link != 0) {
    table.link[static_cast<std::size_t>(x)] += hdu.link;
    table.link[static_cast<std::size_t>(map.upstream_of(x))] += hdu.link;
  }
}

// The three scores of a slot, each eight wide, as the table's columns.
void put_scores(common::Output& out, const ScoreTable& table, std::size_t slot) {
  out.dec(table.read[slot], 8);
  out.put("    ");
  out.dec(table.write[slot], 8);
  out.put("    ");
  out.dec(table.link[slot], 8);
  out.put('\n');
}

void print_table(const RunContext& run, const Combination& c) {
  const ScoreTable& table = run.scores_of(c);
  const auto& list = run.model.hdu_list[static_cast<std::size_t>(c.path)];
  const auto ctl_slot = static_cast<std::size_t>(run.model.positions);
  const std::size_t label_width = weighting_label_width(run.model);
  common::Output& out = run.out;
  out.printf("<<<<< Dignity attachment result : CTL#%d/PATH#%d/LOOP#%d >>>>>\n", c.ctl, c.path, c.loop);
  put_padded(out, "", label_width);
  out.put(":     RD CRC      WR CRC       Link ERR\n");
  put_padded(out, "CTL", label_width);
  out.put(": ");
  put_scores(out, table, ctl_slot);
  for (std::size_t i = 0; i < ctl_slot; ++i) {
    put_padded(out, hdu_label(run.model, list[i]), label_width);
    out.put(": ");
    put_scores(out, table, i);
  }
  out.put("----------------------------------------------------------\n\n");
}

}  // namespace

void weigh_suspects(RunContext& run) {
  for (int ctl = 0; ctl < 2; ++ctl) {
    for (int path = 0; path < run.model.paths; ++path) {
      const LoopMap map(run.model, path);
      for (int loop = 0; loop < 2; ++loop) {
        const Combination c{ctl, path, loop};
        const ErrorRecord record(run.area, AreaKind::evacuation, ctl, path, loop);
        ScoreTable& table = run.scores_of(c);
        charge_ctl(table, map, record.ctl_block());
        for (int x = 0; x < map.positions(); ++x) charge_hdu(table, map, x, record.hdu_block(x));
      }
    }
  }
}

void print_weighting(const RunContext& run) {
  for_each_selected(run, [&](const Combination& c) { print_table(run, c); });
}

}  // namespace loopdiag
