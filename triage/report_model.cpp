#include "triage/report_model.hpp"

#include <algorithm>
#include <array>

#include "triage/text_format.hpp"

namespace triage {

// The pointers lead into diagnosis.cells, so they hold only while the diagnosis lives and that
// vector is unchanged.
std::vector<const LoopCell*> counting_cells(const LoopDiagnosis& diagnosis, int ctl, int path, int loop) {
  std::vector<const LoopCell*> cells;
  for (const LoopCell& cell : diagnosis.cells) {
    if (cell.ctl == ctl && cell.path == path && cell.loop == loop && cell.total() > 0) cells.push_back(&cell);
  }
  // Cells with equal totals keep their order from the diagnosis, so the result is the same on each
  // run.
  std::stable_sort(cells.begin(), cells.end(), [](const LoopCell* a, const LoopCell* b) { return a->total() > b->total(); });
  return cells;
}

std::string cell_part_text(const LoopCell& cell) {
  return cell.unit < 0 ? std::string("CTL") : "HDU(" + std::to_string(cell.unit) + "," + std::to_string(cell.drive) + ")";
}

std::string cell_counters_text(const LoopCell& cell) {
  return cell_part_text(cell) + ": write " + std::to_string(cell.write) + ", read " + std::to_string(cell.read) + ", link " +
         std::to_string(cell.link);
}

std::string point_text(const TracePoint& point) {
  return "P/S ON " + std::to_string(point.power_on) + ", " + std::to_string(point.time_ms) + " ms";
}

std::string merged_runs_text(const TraceStream& stream) {
  if (stream.runs <= 1) return "";
  return ", merged from " + std::to_string(stream.runs) + " runs of ringview of 64 files at most";
}

std::string controllers_text(const std::vector<int>& controllers) {
  std::string text;
  for (int controller : controllers) text += (text.empty() ? "" : ", ") + controller_label(controller);
  return text;
}

std::string combination_text(int ctl, int path, int loop) {
  return "CTL" + std::to_string(ctl) + "/PATH" + std::to_string(path) + "/LOOP" + std::to_string(loop);
}

// The first condition that holds decides: a failed step together with an error finding gives 2,
// not 1. An empty inventory gives 3 whatever the steps say.
int report_exit_status(const Report& report) {
  if (report.inventory.inputs.empty()) return 3;
  const bool step_failed = std::any_of(report.steps.begin(), report.steps.end(),
                                       [](const StepRecord& step) { return step.result != StepResult::ok; });
  if (step_failed) return 2;
  const bool flagged = std::any_of(report.findings.begin(), report.findings.end(),
                                   [](const Finding& finding) { return finding.severity == Severity::error; });
  return flagged ? 1 : 0;
}

// The enumerator's value is the index, so the names must stay in the order of the enum; warning is
// 1 and gives "warning". A new enumerator needs its name here, or the lookup reads past the array.
// The two functions below work the same way.
std::string_view severity_name(Severity severity) {
  static constexpr std::array<std::string_view, 3> names = {"error", "warning", "notice"};
  return names[static_cast<std::size_t>(severity)];
}

std::string_view step_result_name(StepResult result) {
  static constexpr std::array<std::string_view, 3> names = {"ok", "failed", "not-run"};
  return names[static_cast<std::size_t>(result)];
}

std::string_view flag_state_name(FlagState state) {
  static constexpr std::array<std::string_view, 4> names = {"flagged", "clear", "missing", "unreadable"};
  return names[static_cast<std::size_t>(state)];
}

}  // namespace triage
