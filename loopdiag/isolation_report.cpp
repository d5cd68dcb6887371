// The isolation result as the engineer reads it: under each combination's heading the verdict
// or the numbered suspect lines.
#include "loopdiag/isolation.hpp"
#include "loopdiag/reports.hpp"

namespace loopdiag {

namespace {

void print_combination(RunContext& run, const Combination& c, const Isolation& result) {
  common::Output& out = run.out;
  out.put("<<<<< Obstacle part specialization result : ");
  out.printf("CTL#%d/PATH#%d/LOOP#%d >>>>>\n", c.ctl, c.path, c.loop);
  if (const char* verdict = verdict_text(result.rule)) {
    out.put(verdict);
    out.put('\n');
  }
  for (const Suspect& suspect : result.suspects) {
    out.put("Error #");
    out.dec(run.next_suspect_number());
    out.put('.');
    out.put(suspect_text(suspect, c));
    out.put('\n');
  }
  out.put("----------------------------------------------------------\n\n");
}

}  // namespace

void isolate_failing_part(RunContext& run) {
  for_each_selected(run, [&](const Combination& c) {
    print_combination(run, c, isolate(run.model, c.path, run.scores_of(c)));
  });
}

}  // namespace loopdiag
