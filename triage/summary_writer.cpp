// summary.txt: what the engineer reads first. Findings lead; the facts behind them follow in
// the order of the road (inputs, steps, traces, hardware flag, loops, automatic dumps); long
// lists stop after a few rows and point to triage.json and report.html.
#include <algorithm>
#include <cstdio>
#include <map>
#include <tuple>

#include "common/utf8.hpp"
#include "triage/report_writers.hpp"
#include "triage/text_format.hpp"

namespace triage {

namespace {

constexpr std::size_t kListedFiles = 4;    // names shown per kind of input
constexpr std::size_t kListedRows = 10;    // messages and obstacle groups shown per trace

// Changes ASCII letters only, whatever the locale, so the bytes of a UTF-8 character pass through
// untouched.
std::string upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

// Never cuts: a text longer than its column pushes the rest of the row to the right. The width
// counts bytes, not characters.
std::string padded(std::string text, std::size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

// The counterpart for numbers, which line up at their last digit; longer text is kept whole here
// too.
std::string right(std::string text, std::size_t width) {
  if (text.size() < width) text.insert(0, width - text.size(), ' ');
  return text;
}

// Builds the text by appending to out_, section by section. text() is meant to be called once per
// object, since a second call would append everything again.
class Summary {
 public:
  explicit Summary(const Report& report) : report_(report) {}

  std::string text() {
    line("dumptriage " + report_.program_version + ": triage of " + common::repaired_utf8(report_.dump_folder));
    // The status comes from the function whose value run() returns, so the summary and the process
    // agree.
    line("report folder: " + common::repaired_utf8(report_.report_folder) + "  (exit status " +
         std::to_string(report_exit_status(report_)) + ")");
    findings();
    inputs();
    steps();
    // One section per trace stream. Traces, hardware flags, loops and automatic dumps leave out
    // even their heading when there is nothing to show, while findings, inputs and steps always
    // have one.
    for (const TraceStream& stream : report_.traces) traces(stream);
    hardware_flags();
    loops();
    autodump_files();
    heading("DETAILS");
    line("  report.html (pictures), triage.json (all of it as data), steps/ (each step's own output),");
    line("  work/ (the copies the steps worked on)");
    return out_;
  }

 private:
  void line(const std::string& text) { out_ += text + "\n"; }
  void heading(const std::string& title) {
    out_ += "\n";
    line(title);
  }

  void findings() {
    heading("FINDINGS");
    if (report_.findings.empty()) line("  none: nothing flagged in what was examined");
    for (const Finding& finding : report_.findings) {
      line("  " + padded(upper(severity_name(finding.severity)), 8) + padded(finding.id, 22) + common::repaired_utf8(finding.title));
      // Files with the same entries behind a finding (copies of one area) share one list.
      for (auto evidence = finding.evidence.begin(); evidence != finding.evidence.end();) {
        std::string files = evidence->file;
        // Starts one past the current entry, so each pass consumes at least one and the loop ends.
        auto next = evidence + 1;
        for (; next != finding.evidence.end() && next->items == evidence->items; ++next) files += ", " + next->file;
        // Evidence without a file name leaves just "evidence:", with no trailing space.
        line("          evidence:" + (files.empty() ? "" : " " + common::repaired_utf8(files)));
        for (const std::string& item : evidence->items) line("            " + common::repaired_utf8(item));
        evidence = next;
      }
      line("          advice: " + common::repaired_utf8(finding.advice));
    }
  }

  void inputs() {
    const Inventory& inventory = report_.inventory;
    heading("INPUTS  " + std::to_string(inventory.inputs.size()) + " recognised, " +
            std::to_string(inventory.unrecognised.size()) + " not recognised");
    // One row per kind (and generation), in the order the files were found.
    std::vector<std::pair<std::string, std::vector<std::string>>> rows;
    for (const InputFile& input : inventory.inputs) {
      std::string kind(kind_title(input.what.kind));
      // The generation becomes part of the key, so early traces of two generations get separate
      // rows.
      if (input.what.kind == InputKind::early_trace) kind += ", " + std::string(generation_name(input.what.generation));
      auto row = std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return r.first == kind; });
      // insert returns an iterator to the new row, which is valid even if the vector had to move
      // its storage.
      if (row == rows.end()) row = rows.insert(rows.end(), {kind, {}});
      row->second.push_back(common::repaired_utf8(input.path));
    }
    for (const auto& [kind, paths] : rows) {
      std::string names;
      // With 6 files of a kind the row reads "(6)", four names and "and 2 more".
      for (std::size_t i = 0; i < paths.size() && i < kListedFiles; ++i) names += (i ? ", " : "") + paths[i];
      if (paths.size() > kListedFiles) names += " and " + std::to_string(paths.size() - kListedFiles) + " more";
      line("  " + padded(kind + " (" + std::to_string(paths.size()) + ")", 34) + names);
    }
    // Not shortened like the rows above: each unrecognised file has its own reason to show.
    for (const UnrecognisedFile& file : inventory.unrecognised) {
      line("  " + padded("not recognised", 34) + common::repaired_utf8(file.path) + ": " + file.reason);
    }
  }

  void steps() {
    heading("STEPS");
    if (report_.steps.empty()) line("  none");
    for (const StepRecord& step : report_.steps) {
      // The program with all its arguments, as the step recorded them, unlike the progress line,
      // which keeps the options only.
      std::vector<std::string> words = {step.program};
      words.insert(words.end(), step.arguments.begin(), step.arguments.end());
      line("  " + step_number(step.number) + "  " + padded(step.program, 11) +
           padded(std::string(step_result_name(step.result)), 9) + right(seconds_text(step.seconds), 8) + "  " +
           common::repaired_utf8(step.subject) + (step.reason.empty() ? "" : ": " + step.reason));
      // A command line to repeat the step by hand. The path is relative, so it works from inside
      // the report folder.
      line("      cd " + shell_words({"work/" + step.folder}) + " && " + shell_words(words));
    }
  }

  void traces(const TraceStream& stream) {
    heading("TRACES  " + common::repaired_utf8(stream.source) + "  (" + std::to_string(stream.entries) + " entries)");
    for (const LaneStatistics& lane : stream.lanes) {
      std::string cycles;
      // One span per power-on, joined by semicolons, such as "P/S ON 1: 0-500 ms; P/S ON 2: 0-80
      // ms".
      for (const CycleSpan& span : lane.cycles) {
        if (!cycles.empty()) cycles += "; ";
        cycles += "P/S ON " + std::to_string(span.power_on) + ": " + std::to_string(span.first_ms) + "-" +
                  std::to_string(span.last_ms) + " ms";
      }
      line("  " + padded(controller_label(lane.controller) + " " + lane.kind, 16) +
           right(std::to_string(lane.entries), 8) + " entries   " + cycles);
    }
    // Failures stand before the tables, and show even when the stream has no messages or
    // obstacles.
    for (const std::string& failure : stream.failures) line("  failed: " + common::repaired_utf8(failure));
    messages(stream);
    obstacles(stream);
  }

  void messages(const TraceStream& stream) {
    if (stream.messages.empty()) return;
    line("  error messages by code (" + std::to_string(stream.messages.size()) + " codes)");
    // The titles are spaced by hand to the widths used below: 4 blanks, 5 for the count, 2 blanks,
    // then 10, 13, 23 and 23. A change to one needs the same change to the other.
    line("    count  code      controllers  first                  last                   text");
    // Rows keep the order they have in the stream; nothing is sorted here, so the ten shown are
    // simply the first ten.
    for (std::size_t i = 0; i < stream.messages.size() && i < kListedRows; ++i) {
      const MessageCount& m = stream.messages[i];
      line("    " + right(std::to_string(m.count), 5) + "  " + padded(common::repaired_utf8(m.code), 10) +
           padded(controllers_text(m.controllers), 13) + padded(point_text(m.first), 23) +
           padded(point_text(m.last), 23) + closed_up(common::repaired_utf8(m.text)));
    }
    // With 13 codes, ten rows are followed by "... and 3 more codes".
    if (stream.messages.size() > kListedRows) {
      line("    ... and " + std::to_string(stream.messages.size() - kListedRows) + " more codes (triage.json)");
    }
  }

  void obstacles(const TraceStream& stream) {
    if (stream.obstacles.empty()) return;
    // The number in brackets counts trace entries, not the groups listed below it.
    line("  obstacles by detector / failed part / detail (" + std::to_string(stream.obstacle_entries) + " entries)");
    for (std::size_t i = 0; i < stream.obstacles.size() && i < kListedRows; ++i) {
      const ObstacleGroup& g = stream.obstacles[i];
      std::string drives;
      for (const DriveCount& drive : g.drives) {
        // The first drive brings the words "drives" with it and the others a comma, so a group
        // without drives adds nothing to its row.
        drives += (drives.empty() ? "  drives " : ", ") + drive.drive + " (" + std::to_string(drive.count) + ")";
      }
      line("    " + right(std::to_string(g.count), 5) + "  " + controllers_text(g.controllers) + "  " +
           common::repaired_utf8(g.detector) + " / " + common::repaired_utf8(g.failed_part) +
           (g.detail.empty() ? "" : " / " + common::repaired_utf8(g.detail)) + drives);
    }
    if (stream.obstacles.size() > kListedRows) {
      line("    ... and " + std::to_string(stream.obstacles.size() - kListedRows) + " more kinds (triage.json)");
    }
  }

  // Each row gives the source, the controller, the flag's state and the file it was read from.
  void hardware_flags() {
    if (report_.hardware_flags.empty()) return;
    heading("HARDWARE FLAG");
    for (const HardwareFlag& flag : report_.hardware_flags) {
      line("  " + padded(common::repaired_utf8(flag.source), 24) + controller_label(flag.controller) + "  " +
           padded(std::string(flag_state_name(flag.state)), 9) + common::repaired_utf8(flag.file));
    }
  }

  void loops() {
    for (const LoopDiagnosis& diagnosis : report_.loops) {
      heading("LOOP DIAGNOSIS  " + common::repaired_utf8(diagnosis.file) + " (" + diagnosis.program + ")");
      // A diagnosis without suspects still gets its heading, so the reader sees that the file was
      // examined.
      if (diagnosis.suspects.empty()) line("  no part named");
      // Gathers the suspects of one controller, path and loop on one line. The map sorts the lines
      // by those three numbers, while the parts within a line keep the order of the suspects.
      std::map<std::tuple<int, int, int>, std::string> named;
      for (const LoopSuspect& suspect : diagnosis.suspects) {
        // The first use of a key makes an empty string, which the next line recognises as the
        // start of a list. Two suspects give "#1 ..., #2 ...".
        std::string& parts = named[{suspect.ctl, suspect.path, suspect.loop}];
        parts += (parts.empty() ? "" : ", ") + ("#" + std::to_string(suspect.rank) + " " + suspect.text);
      }
      for (const auto& [combination, parts] : named) {
        const auto [ctl, path, loop] = combination;
        line("  " + combination_text(ctl, path, loop) + "  " + parts);
        std::string counters;
        // Reached only for combinations that have a suspect; counters of the others are not shown
        // in the summary.
        for (const LoopCell* cell : counting_cells(diagnosis, ctl, path, loop)) {
          counters += (counters.empty() ? "" : "; ") + cell_counters_text(*cell);
        }
        if (!counters.empty()) line("      evacuation counters: " + counters);
      }
    }
  }

  // The status text ends the row because it has no fixed width.
  void autodump_files() {
    if (report_.autodump_files.empty()) return;
    heading("AUTOMATIC-DUMP FILES");
    for (const AutodumpFile& file : report_.autodump_files) {
      line("  " + padded(common::repaired_utf8(file.source), 24) + controller_label(file.controller) + "  " +
           padded(common::repaired_utf8(file.name), 18) + right(std::to_string(file.bytes), 10) + " bytes  " + file.status);
    }
  }

  // Not a copy: the report must outlive the Summary, as it does in summary_text.
  const Report& report_;
  std::string out_;
};

}  // namespace

std::string summary_text(const Report& report) { return Summary(report).text(); }

}  // namespace triage
