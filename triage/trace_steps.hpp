// The merges of the trace areas (ringview) and of the early traces (ringweave): each step's
// listing kept as the program prints it, and every entry fed once to the report's collector.
#pragma once

#include "triage/report_model.hpp"
#include "triage/step_runner.hpp"

namespace triage {

// One merge, several sinks: the listing of the step, trace.txt (the same listing in UTF-8),
// trace.jsonl (the JSON Lines) and the collector. A step that is one run of several feeds the
// road's shared collector and spools its listing for merge_runs.
StepOutcome run_ringview_step(const StepCommand& command, Report& report);

// After the last run of a merge of more files than ringview takes: the runs' spools merged
// again into trace.txt and trace.jsonl, one time order as one merge of all files would give,
// and removed. The empty string, or why the listing could not be written.
std::string merge_runs(const SharedTrace& trace, const std::string& report_folder);

// ringweave's command line run once, its merge fed to the same sinks: the step's listing,
// traces/NN-ringweave.txt (in UTF-8), traces/NN-ringweave.jsonl and the collector.
StepOutcome run_ringweave_step(const StepCommand& command, Report& report);

}  // namespace triage
