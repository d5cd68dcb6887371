#include "triage/trace_steps.hpp"

#include <cstdio>
#include <memory>
#include <optional>

#include "common/encoding.hpp"
#include "common/output_capture.hpp"
#include "ringview/body_lines.hpp"
#include "ringview/json_listing.hpp"
#include "ringview/run.hpp"
#include "ringview/text_listing.hpp"
#include "ringview/trace_kinds.hpp"
#include "ringweave/json_listing.hpp"
#include "ringweave/listing_tee.hpp"
#include "ringweave/run.hpp"
#include "ringweave/text_listing.hpp"
#include "ringweave/trace_kinds.hpp"
#include "triage/step_output.hpp"
#include "triage/step_runner.hpp"
#include "triage/trace_collector.hpp"
#include "triage/trace_runs.hpp"

namespace triage {

namespace {

// A listing file of the report, written through an Output and put in place when whole.
class ListingFile {
 public:
  ListingFile(const common::Folder& report, const std::string& name)
      : file_(report.create_output(name)), out_(file_.is_open() ? fileno(file_.file()) : -1) {}
  bool is_open() const { return file_.is_open(); }
  common::Output& out() { return out_; }
  bool commit() { return out_.flush() && file_.commit(); }

 private:
  common::OutputFile file_;
  common::Output out_;
};

// Where a merge's listings go: the trace areas' merge writes trace.txt and trace.jsonl at the
// top of the report; the early traces' merges are kept under traces/ by their step.
std::string listing_stem(const StepCommand& command) {
  if (command.words.front() == "ringview") return "trace";
  return "traces/" + base_name(command.folder);
}

// Where a run of a merge of more files than ringview takes keeps its listing until the last
// run has ended.
constexpr const char* kSpoolName = "listing.spool";

bool reads_body(std::string_view kind) { return kind == "ERRTRC" || kind == "OBSTRC"; }

// A trace file the merge dropped, told to the collector; the first one names the step's failure.
void note_failure(TraceCollector& collector, std::string& first_failure, std::string_view file, std::string_view text) {
  collector.failure(file, text);
  if (first_failure.empty()) first_failure = std::string(file) + " : " + std::string(text);
}

// The entries of ringview's merge, as the collector takes them; only the error and obstacle
// entries, whose texts it reads, are decoded for it.
class CollectingSink final : public ringview::ListingSink {
 public:
  explicit CollectingSink(TraceCollector& collector) : collector_(collector) {}

  void input_failed(std::string_view name, ringview::InputFailure failure) override {
    note_failure(collector_, first_failure_, name, ringview::failure_text(failure));
  }
  void power_on_started(std::uint64_t) override {}
  void entry_listed(const ringview::ListedEntry& entry) override {
    const std::string_view kind = ringview::kind_name(entry.kind);
    lines_.clear();
    if (reads_body(kind)) {
      for (std::string_view line : body_.lines_of(entry)) lines_.push_back(common::cp932_to_utf8(line));
    }
    collector_.entry({entry.file, entry.controller ? static_cast<int>(*entry.controller) : -1, kind, entry.time_ms,
                      static_cast<std::uint32_t>(entry.power_on), lines_});
  }
  void system_error() override {
    if (first_failure_.empty()) first_failure_ = "System Error";
  }
  const std::string& first_failure() const { return first_failure_; }

 private:
  TraceCollector& collector_;
  ringview::BodyLines body_;
  std::vector<std::string> lines_;
  std::string first_failure_;
};

// Hands every event of the merge to each sink in turn.
class SinkTee final : public ringview::ListingSink {
 public:
  explicit SinkTee(std::vector<ringview::ListingSink*> sinks) : sinks_(std::move(sinks)) {}
  void input_failed(std::string_view name, ringview::InputFailure failure) override {
    for (ringview::ListingSink* sink : sinks_) sink->input_failed(name, failure);
  }
  void power_on_started(std::uint64_t power_on) override {
    for (ringview::ListingSink* sink : sinks_) sink->power_on_started(power_on);
  }
  void entry_listed(const ringview::ListedEntry& entry) override {
    for (ringview::ListingSink* sink : sinks_) sink->entry_listed(entry);
  }
  void system_error() override {
    for (ringview::ListingSink* sink : sinks_) sink->system_error();
  }

 private:
  std::vector<ringview::ListingSink*> sinks_;
};

// The entries of ringweave's merge, as the collector takes them. The decoder writes every body
// here; only those of the error and obstacle entries are read.
class EarlyCollectingSink final : public ringweave::ListingSink {
 public:
  explicit EarlyCollectingSink(TraceCollector& collector) : collector_(collector) {}

  void inputs(std::span<const std::string>) override {}
  void power_on_start(std::uint8_t) override {}
  common::Output& begin_entry(const ringweave::MergedEntry&) override { return body_.out(); }
  void end_entry(const ringweave::MergedEntry& entry) override {
    std::string_view body = body_.take();
    const std::string_view kind = ringweave::kind_name(entry.kind);
    lines_.clear();
    while (reads_body(kind) && !body.empty()) {
      const std::size_t end = body.find('\n');
      lines_.push_back(common::cp932_to_utf8(body.substr(0, end)));
      body.remove_prefix(end == std::string_view::npos ? body.size() : end + 1);
    }
    const std::optional<unsigned> controller = ringweave::controller_from_file_name(entry.file);
    collector_.entry({entry.file, controller ? static_cast<int>(*controller) : -1, kind, entry.time_ms,
                      entry.power_on_count, lines_});
  }
  void file_failure(std::string_view file, std::string_view text) override {
    note_failure(collector_, first_failure_, file, text);
  }
  void end() override {}
  const std::string& first_failure() const { return first_failure_; }

 private:
  TraceCollector& collector_;
  common::OutputCapture body_;
  std::vector<std::string> lines_;
  std::string first_failure_;
};

// The report folder, with traces/ in it when the merge's files go there.
common::Folder folder_for(const std::string& report_folder, const std::string& stem) {
  common::Folder folder(report_folder);
  if (stem.starts_with("traces/")) folder.make_folder("traces");
  return folder;
}

// The report's files of one merge, named by listing_stem: its listing in UTF-8 and its JSON Lines.
struct MergeFiles {
  explicit MergeFiles(const StepCommand& command)
      : stem(listing_stem(command)),
        folder(folder_for(command.report_folder, stem)),
        text(folder, stem + ".txt"),
        json(folder, stem + ".jsonl") {
    text.out().set_encoding(common::Encoding::utf8);
  }
  bool is_open() const { return text.is_open() && json.is_open(); }
  std::string failure() const { return "cannot write " + stem + ".txt and .jsonl"; }

  std::string stem;
  common::Folder folder;
  ListingFile text;
  ListingFile json;
};

// The collector's trace in the report, in the place of what the earlier runs of a shared trace
// gave.
void place_trace(const TraceCollector& collector, const std::string& listing, SharedTrace* shared, Report& report) {
  TraceStream stream = collector.finish();
  stream.listings = {listing};
  if (shared) stream.runs = shared->runs;
  if (shared && shared->index) {
    report.traces[*shared->index] = std::move(stream);
    return;
  }
  if (shared) shared->index = report.traces.size();
  report.traces.push_back(std::move(stream));
}

// A merge's step once its output is settled; a dropped input is its failure.
StepOutcome settled(StepOutput& output, std::string_view program, int status, const std::string& first_failure) {
  StepOutcome outcome = output.finish(program, status);
  if (!first_failure.empty()) outcome.failure = first_failure;
  return outcome;
}

// Ends a merge's step: its output settled, both files put in place and the collector's trace in
// the report, a dropped input or a file not written the step's failure.
StepOutcome finish_merge(StepOutput& output, std::string_view program, int status, MergeFiles& files,
                         const std::string& first_failure, const TraceCollector& collector, SharedTrace* shared,
                         Report& report) {
  StepOutcome outcome = settled(output, program, status, first_failure);
  if (!files.text.commit() || !files.json.commit()) outcome.failure = files.failure();
  place_trace(collector, files.stem + ".txt", shared, report);
  return outcome;
}

// What ringview's merge of a step's files ended with.
struct RingviewMerge {
  int status;
  std::string first_failure;
};

// ringview on the step's files with the program's own settings (the road names only the
// files): the step's listing and the collector hear the merge, and so do the sinks given.
RingviewMerge merge_step_files(const StepCommand& command, StepOutput& output, TraceCollector& collector,
                               const std::vector<ringview::ListingSink*>& sinks) {
  output.io().out.set_encoding(common::default_encoding());
  ringview::Settings settings;
  const std::vector<std::string> names(command.words.begin() + 1, command.words.end());
  ringview::TextListing step_listing(output.io().out, settings);
  CollectingSink collecting(collector);
  std::vector<ringview::ListingSink*> all = {&step_listing};
  all.insert(all.end(), sinks.begin(), sinks.end());
  all.push_back(&collecting);
  SinkTee tee(std::move(all));
  const int status = ringview::list_files(names, settings, output.folder(), tee);
  return {status, collecting.first_failure()};
}

// One run of a merge of more files than ringview takes: the step's listing as the program prints
// it, the collector, and the run's spool in its folder for the merge of all runs.
StepOutcome run_spooled_ringview_step(const StepCommand& command, Report& report) {
  SharedTrace& shared = *command.trace;
  StepOutput output(command);
  if (!output.ready()) return {0, output.why()};
  const std::string spool_path = command.folder + "/" + kSpoolName;
  RunSpool spool(spool_path, ringview::Settings{});
  if (!spool.is_open()) return {0, "cannot write " + spool_path};
  const RingviewMerge merge = merge_step_files(command, output, shared.collector, {&spool});
  StepOutcome outcome = settled(output, "ringview", merge.status, merge.first_failure);
  if (spool.close()) {
    shared.spools.push_back(spool_path);
  } else {
    outcome.failure = "cannot write " + spool_path;
  }
  place_trace(shared.collector, "trace.txt", &shared, report);
  return outcome;
}

}  // namespace

StepOutcome run_ringview_step(const StepCommand& command, Report& report) {
  if (command.trace && command.trace->runs > 1) return run_spooled_ringview_step(command, report);
  StepOutput output(command);
  if (!output.ready()) return {0, output.why()};
  MergeFiles files(command);
  if (!files.is_open()) return {0, files.failure()};
  std::optional<TraceCollector> own_collector;
  if (!command.trace) own_collector.emplace(dump_source(report, command.subject));
  TraceCollector& collector = command.trace ? command.trace->collector : *own_collector;
  ringview::TextListing utf8_listing(files.text.out(), ringview::Settings{});
  ringview::JsonListing json_listing(files.json.out());
  const RingviewMerge merge = merge_step_files(command, output, collector, {&utf8_listing, &json_listing});
  return finish_merge(output, "ringview", merge.status, files, merge.first_failure, collector, command.trace, report);
}

StepOutcome run_ringweave_step(const StepCommand& command, Report& report) {
  StepOutput output(command);
  if (!output.ready()) return {0, output.why()};
  MergeFiles files(command);
  if (!files.is_open()) return {0, files.failure()};

  // ringweave reads the step's words as its command line; its listing goes where they send it,
  // as the program's would, and the other sinks hear the same merge.
  TraceCollector collector(dump_source(report, command.subject));
  ringweave::JsonListing json_listing(files.json.out());
  EarlyCollectingSink collecting(collector);
  std::optional<ringweave::TextListing> step_listing, utf8_listing;
  const auto make_sinks = [&](common::Output& listing, const ringweave::RunSettings& settings) {
    step_listing.emplace(listing, settings);
    utf8_listing.emplace(files.text.out(), settings);
    return std::make_unique<ringweave::ListingTee>(
        std::vector<ringweave::ListingSink*>{&*step_listing, &*utf8_listing, &json_listing, &collecting});
  };
  const int status = ringweave::run_into(command.words, output.io(), output.folder(), make_sinks);
  return finish_merge(output, "ringweave", status, files, collecting.first_failure(), collector, nullptr, report);
}

std::string merge_runs(const SharedTrace& trace, const std::string& report_folder) {
  if (trace.spools.empty()) return "";
  const common::Folder folder(report_folder);
  ListingFile text(folder, "trace.txt"), json(folder, "trace.jsonl");
  if (!text.is_open() || !json.is_open()) return "cannot write trace.txt and .jsonl";
  std::string failure = merge_spools(trace.spools, ringview::Settings{}, text.out(), json.out());
  if (failure.empty() && (!text.commit() || !json.commit())) failure = "cannot write trace.txt and .jsonl";
  for (const std::string& spool : trace.spools) std::remove(spool.c_str());
  return failure;
}

}  // namespace triage
