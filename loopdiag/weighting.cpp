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

// The write errors of an HDU are charged to every HDU before it on the loop and to the CTL,
// its read errors to every HDU after it and to the CTL: one pass along the loop each way,
// carrying the sum of the counts passed so far.
void charge_crc_errors(ScoreTable& table, const LoopMap& map, const ErrorRecord& record) {
  const int places = map.positions();
  const auto ctl_slot = static_cast<std::size_t>(map.ctl_slot());
  std::uint32_t reads_before = 0;
  for (int k = 0; k < places; ++k) {
    const int x = map.at_loop_place(k);
    table.read[static_cast<std::size_t>(x)] += reads_before;
    reads_before += record.hdu_block(x).read;
  }
  table.read[ctl_slot] += reads_before;
  std::uint32_t writes_after = 0;
  for (int k = places - 1; k >= 0; --k) {
    const int x = map.at_loop_place(k);
    table.write[static_cast<std::size_t>(x)] += writes_after;
    writes_after += record.hdu_block(x).write;
  }
  table.write[ctl_slot] += writes_after;
}

void charge_link_errors(ScoreTable& table, const LoopMap& map, const ErrorRecord& record) {
  for (int x = 0; x < map.positions(); ++x) {
    const std::uint16_t link = record.hdu_block(x).link;
    table.link[static_cast<std::size_t>(x)] += link;
    table.link[static_cast<std::size_t>(map.upstream_of(x))] += link;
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
        charge_crc_errors(table, map, record);
        charge_link_errors(table, map, record);
      }
    }
  }
}

void print_weighting(const RunContext& run) {
  for_each_selected(run, [&](const Combination& c) { print_table(run, c); });
}

}  // namespace loopdiag
