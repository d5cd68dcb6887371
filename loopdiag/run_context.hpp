// Everything one run works on: the model, the settings, the area, the score tables and the
// number of the last suspect line printed.
#pragma once

#include <array>
#include <cstdint>

#include "common/output.hpp"
#include "loopdiag/error_area.hpp"
#include "loopdiag/model.hpp"
#include "loopdiag/settings.hpp"

namespace loopdiag {

// Scores of one CTL, path and loop: slots 0 to positions-1 are the HDUs in record order, the
// slot after them the CTL.
struct ScoreTable {
  std::array<std::uint32_t, kMaxPositions + 1> link{};
  std::array<std::uint32_t, kMaxPositions + 1> read{};
  std::array<std::uint32_t, kMaxPositions + 1> write{};
};

struct Combination {
  int ctl;
  int path;
  int loop;
};

struct RunContext {
  RunContext(const Model& run_model, const Settings& run_settings, common::Output& report)
      : model(run_model), settings(run_settings), out(report) {}

  ScoreTable& scores_of(const Combination& c) { return scores[index(c)]; }
  // The number of the next suspect line.
  unsigned next_suspect_number() { return ++error_line_counter; }
  const ScoreTable& scores_of(const Combination& c) const { return scores[index(c)]; }

  const Model& model;
  const Settings settings;
  ErrorArea area;
  std::array<ScoreTable, 8> scores{};
  // Suspect lines are numbered through the whole run, across combinations.
  unsigned error_line_counter = 0;
  common::Output& out;

 private:
  static std::size_t index(const Combination& c) { return static_cast<std::size_t>(c.ctl * 4 + c.path * 2 + c.loop); }
};

inline bool selected(std::int32_t selector, int number) { return selector == kAll || selector == number; }

// Calls report(combination) for every combination the selectors ask for: CTL 0 then 1, within
// each path 0 then 1, within each loop 0 then 1.
template <typename Report>
void for_each_selected(const RunContext& run, Report report) {
  for (int ctl = 0; ctl < 2; ++ctl) {
    for (int path = 0; path < run.model.paths; ++path) {
      for (int loop = 0; loop < 2; ++loop) {
        if (selected(run.settings.ctl_selector, ctl) && selected(run.settings.path_selector, path) &&
            selected(run.settings.loop_selector, loop)) {
          report(Combination{ctl, path, loop});
        }
      }
    }
  }
}

}  // namespace loopdiag
