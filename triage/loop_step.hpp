// The loop diagnosis step: loopdiag (or loopdiag2) prints its report into the step's output,
// and its JSON document gives the report's counters and suspects.
#pragma once

#include <optional>
#include <string_view>

#include "triage/report_model.hpp"
#include "triage/step_runner.hpp"

namespace triage {

StepOutcome run_loop_step(const StepCommand& command, Report& report);

// The diagnosis in a loopdiag --json document; nothing when it is not one.
std::optional<LoopDiagnosis> read_loop_document(std::string_view document);

}  // namespace triage
