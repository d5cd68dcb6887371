// Running the road: a folder per step under REPORT/work/, copies of its inputs in it, the
// program run there in-process through its library entry, its own output kept under
// REPORT/steps/, and the files it wrote offered to the steps after it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "triage/report_model.hpp"
#include "triage/road.hpp"
#include "triage/trace_collector.hpp"

namespace triage {

// The one trace the runs of a merge make together (StepPlan::one_trace): its collector hears
// every run, and the first run to end takes its place in report.traces. With more than one
// run, each spools its listing, and after the last the road merges the spools into the
// report's one listing.
struct SharedTrace {
  SharedTrace(std::string source, std::size_t runs) : collector(std::move(source)), runs(runs) {}
  TraceCollector collector;
  std::optional<std::size_t> index;
  std::size_t runs = 1;
  std::vector<std::string> spools;  // of the runs that spooled their listing whole
};

// What one step runs: the program's words (argv-like, [0] the program) in its folder.
struct StepCommand {
  std::vector<std::string> words;
  std::string folder;         // the step's folder, an absolute path
  std::string output_file;    // where the program's output goes, byte for byte
  std::string report_folder;  // REPORT, an absolute path
  std::string subject;        // what the step works on, as the report names it
  int number = 0;             // the step's number
  SharedTrace* trace = nullptr;  // the trace the step's entries join, when it is one run of several
};

struct StepOutcome {
  int exit_status = 0;
  std::string failure;  // why the step failed, "" when it did not
};

// Runs the step and adds what its program found to the report.
using ProgramEntry = StepOutcome (*)(const StepCommand& command, Report& report);

// The programs this build can run in-process, by name. A program missing here is not run and
// its step says so; every program joins it as its library entry lands.
std::optional<ProgramEntry> program_entry(std::string_view program);

// What a step's subject came from, as the engineer knows it: for the files an earlier step wrote
// ("work/01-dumpcarve/"), that step's own subject ("CACHE00.DMP"); else the subject itself.
std::string dump_source(const Report& report, const std::string& subject);

// The dump sources of a subject that names several folders ("work/01-dumpcarve/, work/03-dumpcarve/"),
// each once, in order.
std::vector<std::string> dump_sources(const Report& report, const std::string& subject);

// Told as each step starts (its number, program, arguments and subject known) and as it ends.
struct StepProgress {
  std::function<void(const StepRecord& step)> started;
  std::function<void(const StepRecord& step)> ended;
};

// Runs every row of the road over the dump's inventory; the steps end up in report.steps.
// Nothing under dump_folder is written: every step works on copies in its own folder.
void run_road(const std::string& dump_folder, const Inventory& inventory, const std::string& report_folder,
              const RoadSettings& settings, Report& report, const StepProgress& progress);

}  // namespace triage
