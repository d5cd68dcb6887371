#include "triage/trace_steps.hpp"

#include <fstream>
#include <nlohmann/json.hpp>

#include "common/encoding.hpp"
#include "ringview/body_lines.hpp"
#include "ringview/json_listing.hpp"
#include "ringview/run.hpp"
#include "ringview/text_listing.hpp"
#include "ringview/trace_kinds.hpp"
#include "ringweave/run.hpp"
#include "triage/step_output.hpp"
#include "triage/step_runner.hpp"
#include "triage/trace_collector.hpp"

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

// Where a merge's listings go: the first of the triage is trace.txt and trace.jsonl at the top
// of the report, those after it are kept under traces/ by their step.
std::string listing_stem(const StepCommand& command, const Report& report) {
  if (command.words.front() == "ringview" && report.traces.empty()) return "trace";
  return "traces/" + base_name(command.folder);
}

bool reads_body(std::string_view kind) { return kind == "ERRTRC" || kind == "OBSTRC"; }

// The entries of ringview's merge, as the collector takes them; only the error and obstacle
// entries, whose texts it reads, are decoded for it.
class CollectingSink final : public ringview::ListingSink {
 public:
  explicit CollectingSink(TraceCollector& collector) : collector_(collector) {}

  void input_failed(std::string_view name, ringview::InputFailure failure) override {
    collector_.failure(name, ringview::failure_text(failure));
    if (first_failure_.empty()) first_failure_ = std::string(name) + " : " + std::string(ringview::failure_text(failure));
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

// A JSON Lines record of ringweave into the collector.
void collect_record(const nlohmann::json& record, TraceCollector& collector, std::vector<std::string>& lines,
                    std::string& first_failure) {
  const std::string& type = record.at("type").get_ref<const std::string&>();
  if (type == "failure") {
    const std::string file = record.at("file"), message = record.at("message");
    collector.failure(file, message);
    if (first_failure.empty()) first_failure = file + " : " + message;
    return;
  }
  if (type != "entry") return;
  const std::string file = record.at("file"), kind = record.at("kind");
  const nlohmann::json& controller = record.at("controller");
  lines.clear();
  if (reads_body(kind)) {
    for (const nlohmann::json& line : record.at("lines")) lines.push_back(line);
  }
  collector.entry({file, controller.is_null() ? -1 : controller.get<int>(), kind, record.at("time_ms"),
                   record.at("power_on_count"), lines});
}

}  // namespace

StepOutcome run_ringview_step(const StepCommand& command, Report& report) {
  StepOutput output(command);
  if (!output.ready()) return {0, output.why()};
  const std::string stem = listing_stem(command, report);
  const common::Folder report_folder(command.report_folder);
  if (stem.starts_with("traces/")) report_folder.make_folder("traces");
  ListingFile text(report_folder, stem + ".txt"), json(report_folder, stem + ".jsonl");
  if (!text.is_open() || !json.is_open()) return {0, "cannot write " + stem + ".txt and .jsonl"};
  text.out().set_encoding(common::Encoding::utf8);
  output.io().out.set_encoding(common::default_encoding());

  // The road names only the trace files: the program's settings stay its defaults.
  ringview::Settings settings;
  const std::vector<std::string> files(command.words.begin() + 1, command.words.end());
  TraceCollector collector(dump_source(report, command.subject));
  ringview::TextListing step_listing(output.io().out, settings), utf8_listing(text.out(), settings);
  ringview::JsonListing json_listing(json.out());
  CollectingSink collecting(collector);
  SinkTee tee({&step_listing, &utf8_listing, &json_listing, &collecting});
  const int status = ringview::list_files(files, settings, output.folder(), tee);

  StepOutcome outcome = output.finish("ringview", status);
  if (!collecting.first_failure().empty()) outcome.failure = collecting.first_failure();
  if (!text.commit() || !json.commit()) outcome.failure = "cannot write " + stem + ".txt and .jsonl";
  TraceStream stream = collector.finish();
  stream.listing = stem + ".txt";
  report.traces.push_back(std::move(stream));
  return outcome;
}

StepOutcome run_ringweave_step(const StepCommand& command, Report& report) {
  StepOutcome outcome = run_step_program(ringweave::kProgram, command);

  const std::string stem = listing_stem(command, report);
  const common::Folder report_folder(command.report_folder);
  report_folder.make_folder("traces");
  {
    ListingFile json(report_folder, stem + ".jsonl");
    std::string messages;
    common::Output err(messages);
    common::Streams io{nullptr, json.out(), err};
    common::Arguments words = command.words;
    words.insert(words.begin() + 1, "--json");
    const common::Folder folder(command.folder);
    common::run_program(ringweave::kProgram, words, io, folder);
    if (!json.commit()) {
      if (outcome.failure.empty()) outcome.failure = "cannot write " + stem + ".jsonl";
      return outcome;
    }
  }

  TraceCollector collector(dump_source(report, command.subject));
  std::ifstream in(command.report_folder + "/" + stem + ".jsonl", std::ios::binary);
  std::string line, first_failure;
  std::vector<std::string> lines;
  while (std::getline(in, line)) {
    const nlohmann::json record = nlohmann::json::parse(line, nullptr, false);
    if (record.is_discarded()) continue;
    try {
      collect_record(record, collector, lines, first_failure);
    } catch (const nlohmann::json::exception&) {
      // A record without the keys of its type is no entry of the merge.
    }
  }
  if (!first_failure.empty()) outcome.failure = first_failure;
  TraceStream stream = collector.finish();
  stream.listing = "steps/" + base_name(command.folder) + ".txt";
  report.traces.push_back(std::move(stream));
  return outcome;
}

}  // namespace triage
