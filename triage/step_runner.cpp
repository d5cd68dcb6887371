#include "triage/step_runner.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

#include "triage/file_copy.hpp"
#include "triage/first_seen.hpp"
#include "triage/text_format.hpp"
#include "triage/trace_steps.hpp"

namespace triage {

namespace {

class Road {
 public:
  // Keeps references only, so the four arguments must outlive the Road.
  Road(const std::string& report_folder, const RoadSettings& settings, Report& report, const StepProgress& progress)
      : report_folder_(report_folder), settings_(settings), report_(report), progress_(progress) {}

  // An empty origin marks the dump's own files; those written by a step carry its folder name
  // instead.
  void offer(const std::string& dump_folder, const Inventory& inventory) {
    for (const InputFile& file : inventory.inputs) pool_.push_back({file, dump_folder + "/" + file.path, ""});
  }

  void run() {
    for (const RoadRow& row : road_rows()) {
      // The plans point into the pool, which grows as the steps write files: take a snapshot.
      const std::vector<Available> snapshot(pool_.begin(), pool_.end());
      const std::vector<StepPlan> plans = row.choose(snapshot, settings_);
      std::optional<SharedTrace> trace;
      if (!plans.empty() && plans.front().one_trace) trace.emplace(trace_source(plans), plans.size());
      for (const StepPlan& plan : plans) step(row, plan, trace ? &*trace : nullptr);
      if (trace && trace->runs > 1) merge_runs_into_listing(*trace);
    }
  }

 private:
  // The runs of one merge made one listing; a listing that could not be made is the failure of
  // the last run.
  void merge_runs_into_listing(const SharedTrace& trace) {
    const std::string failure = merge_runs(trace, report_folder_);
    if (failure.empty() || report_.steps.empty()) return;
    StepRecord& last = report_.steps.back();
    last.result = StepResult::failed;
    if (last.reason.empty()) last.reason = failure;
  }

  // What the runs of one trace were merged from, as the engineer knows it: "CACHE00.DMP, fd/".
  std::string trace_source(const std::vector<StepPlan>& plans) const {
    std::vector<std::string> sources;
    for (const StepPlan& plan : plans) {
      for (std::string& source : dump_sources(report_, plan.subject)) add_once(sources, std::move(source));
    }
    return joined(sources, ", ");
  }

  void step(const RoadRow& row, const StepPlan& plan, SharedTrace* trace) {
    const auto started = std::chrono::steady_clock::now();
    StepRecord record;
    record.number = static_cast<int>(report_.steps.size()) + 1;
    record.program = row.program;
    record.arguments = row.arguments;
    record.arguments.insert(record.arguments.end(), plan.extra_arguments.begin(), plan.extra_arguments.end());
    record.folder = step_number(record.number) + "-" + record.program;
    record.subject = plan.subject;
    if (progress_.started) progress_.started(record);
    const std::string folder = report_folder_ + "/work/" + record.folder;
    std::vector<std::string> copied;
    if (prepare(folder, plan, copied, record.reason)) {
      execute(folder, copied, trace, record);
    } else {
      record.result = StepResult::failed;
    }
    record.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    report_.steps.push_back(record);
    if (progress_.ended) progress_.ended(record);
  }

  // The step's folder with a copy of each input.
  bool prepare(const std::string& folder, const StepPlan& plan, std::vector<std::string>& copied, std::string& why) {
    if (mkdir(folder.c_str(), 0755) != 0) {
      why = "cannot make " + folder + ": " + std::strerror(errno);
      return false;
    }
    for (const Available* input : plan.inputs) {
      const std::string name = copy_name(plan, *input);
      if (const std::size_t slash = name.rfind('/'); slash != std::string::npos) {
        const std::string subfolder = folder + "/" + name.substr(0, slash);
        if (mkdir(subfolder.c_str(), 0755) != 0 && errno != EEXIST) {
          why = "cannot make " + subfolder + ": " + std::strerror(errno);
          return false;
        }
      }
      if (!copy_file(input->location, folder + "/" + name, why)) return false;
      copied.push_back(name);
    }
    return true;
  }

  void execute(const std::string& folder, const std::vector<std::string>& copied, SharedTrace* trace,
               StepRecord& record) {
    const std::optional<ProgramEntry> entry = program_entry(record.program);
    if (!entry) {
      record.result = StepResult::not_run;
      record.reason = "this build has no in-process entry for " + record.program;
      return;
    }
    StepCommand command{{record.program}, folder,         report_folder_ + "/steps/" + record.folder + ".txt",
                        report_folder_,   record.subject, record.number, trace};
    command.words.insert(command.words.end(), record.arguments.begin(), record.arguments.end());
    record.output = "steps/" + record.folder + ".txt";
    const StepOutcome outcome = (*entry)(command, report_);
    record.exit_status = outcome.exit_status;
    record.result = outcome.failure.empty() ? StepResult::ok : StepResult::failed;
    record.reason = outcome.failure;
    offer_outputs(folder, record.folder, copied);
  }

  // The files the step wrote (not its copied inputs) join the pool for the rows after it.
  void offer_outputs(const std::string& folder, const std::string& origin, const std::vector<std::string>& copied) {
    Inventory written;
    std::string error;
    // If the folder cannot be listed, nothing is offered and the step keeps its result.
    if (!take_inventory(folder, {}, written, error)) return;
    for (InputFile& file : written.inputs) {
      // Told by name alone: an input that the program changed in place is not offered again.
      if (std::find(copied.begin(), copied.end(), file.path) != copied.end()) continue;
      pool_.push_back({file, folder + "/" + file.path, origin});
    }
  }

  const std::string& report_folder_;
  const RoadSettings& settings_;
  Report& report_;
  const StepProgress& progress_;
  // Only ever appended to: the dump's files first, then outputs in step order.
  std::vector<Available> pool_;
};

}  // namespace

// For "work/01-dumpcarve/" the name between the slashes, "01-dumpcarve", is looked up among the
// recorded steps, and that step's subject is returned. A subject outside work/, or a folder that
// no step has, comes back unchanged.
std::string dump_source(const Report& report, const std::string& subject) {
  if (!subject.starts_with("work/")) return subject;
  const std::size_t end = subject.find('/', 5);
  const std::string folder = subject.substr(5, end == std::string::npos ? std::string::npos : end - 5);
  for (const StepRecord& step : report.steps) {
    if (step.folder == folder) return step.subject;
  }
  return subject;
}

std::vector<std::string> dump_sources(const Report& report, const std::string& subject) {
  std::vector<std::string> sources;
  for (std::size_t from = 0; from < subject.size();) {
    const std::size_t end = std::min(subject.find(", ", from), subject.size());
    std::string source = dump_source(report, subject.substr(from, end - from));
    add_once(sources, std::move(source));
    from = end + 2;
  }
  return sources;
}

void run_road(const std::string& dump_folder, const Inventory& inventory, const std::string& report_folder,
              const RoadSettings& settings, Report& report, const StepProgress& progress) {
  Road road(report_folder, settings, report, progress);
  road.offer(dump_folder, inventory);
  road.run();
}

}  // namespace triage
