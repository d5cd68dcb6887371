// The merges of the trace areas (ringview) and of the early traces (ringweave): each step's
// listing kept as the program prints it, and every entry fed once to the report's collector.
#pragma once

#include "triage/report_model.hpp"
#include "triage/step_runner.hpp"

namespace triage {

// One merge, several sinks: the listing of the step, trace.txt (the same listing in UTF-8),
// trace.jsonl (the JSON Lines) and the collector, the road's shared one when the step is one
// run of several. Later runs keep their listings as traces/NN-ringview.txt and .jsonl.
StepOutcome run_ringview_step(const StepCommand& command, Report& report);

// ringweave's command line run once, its merge fed to the same sinks: the step's listing,
// traces/NN-ringweave.txt (in UTF-8), traces/NN-ringweave.jsonl and the collector.
StepOutcome run_ringweave_step(const StepCommand& command, Report& report);

}  // namespace triage
