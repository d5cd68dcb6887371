// report.html: the summary as a page, with the pictures inline. Everything is in the one file
// (no script, no font, no image, no link leaves it), so it opens the same on a laptop in the
// field and from a mail attachment.
#include <algorithm>

#include "triage/report_writers.hpp"
#include "triage/svg_pictures.hpp"
#include "triage/text_format.hpp"

namespace triage {

namespace {

constexpr std::size_t kTableRows = 20;  // messages and obstacle groups listed per trace

// The class names are tied to the code below: table cells take theirs from step_result_name and
// flag_state_name, and the finding boxes from severity_name. If one of those names changes, its
// colour is lost until the selector here changes too.
const char* const kStyle = R"(
body { font-family: "DejaVu Sans", "IPAGothic", "Noto Sans CJK JP", system-ui, sans-serif; color: #1a202c;
       margin: 0; background: #fff; }
main { max-width: 1400px; margin: 0 auto; padding: 16px 28px 48px; }
h1 { font-size: 1.5rem; margin: 0.4rem 0; }
h2 { font-size: 1.2rem; margin: 2rem 0 0.6rem; border-bottom: 2px solid #e2e8f0; padding-bottom: 0.2rem; }
h3 { font-size: 1rem; margin: 1.2rem 0 0.4rem; }
p.meta { color: #4a5568; margin: 0.2rem 0; }
table { border-collapse: collapse; margin: 0.4rem 0; font-size: 0.9rem; }
th, td { border-bottom: 1px solid #e2e8f0; padding: 3px 10px 3px 0; text-align: left; vertical-align: top; }
th { color: #4a5568; font-weight: 600; }
td.n { text-align: right; font-variant-numeric: tabular-nums; }
td.step { white-space: nowrap; }
code { font-family: "DejaVu Sans Mono", monospace; font-size: 0.85rem; background: #f4f6f8; padding: 1px 4px; }
.finding { border-left: 6px solid #a0aec0; background: #f7fafc; padding: 8px 14px; margin: 8px 0; }
.finding.error { border-color: #c53030; background: #fff5f5; }
.finding.warning { border-color: #d69e2e; background: #fffff0; }
.finding .badge { font-weight: 700; text-transform: uppercase; font-size: 0.8rem; margin-right: 8px; }
.finding.error .badge { color: #c53030; }
.finding.warning .badge { color: #975a16; }
.finding .id { color: #4a5568; font-family: "DejaVu Sans Mono", monospace; font-size: 0.8rem; margin-right: 8px; }
.finding .title { font-weight: 600; }
.finding ul { margin: 4px 0; padding-left: 22px; }
.finding .advice { margin: 4px 0 0; }
.ok { color: #276749; } .failed { color: #c53030; } .not-run { color: #975a16; }
.flagged { color: #c53030; font-weight: 600; } .missing { color: #975a16; }
svg { width: 100%; height: auto; display: block; margin: 6px 0 10px; font-family: inherit; }
details > summary { cursor: pointer; color: #2b6cb0; margin: 6px 0; }
)";

// Puts the text in as it stands, because some callers pass markup such as a code element. Text
// that comes from the dump has to go through html_escaped before it gets here. A null class gives
// a plain cell.
std::string cell(const std::string& text, const char* css_class = nullptr) {
  return css_class ? "<td class=\"" + std::string(css_class) + "\">" + text + "</td>" : "<td>" + text + "</td>";
}

class Page {
 public:
  explicit Page(const Report& report) : report_(report) {}

  std::string html() {
    // An assignment, not an append: it drops what an earlier call left, so a second call gives the
    // same page and not two in a row.
    out_ = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>" +
           html_escaped("dumptriage: " + report_.dump_folder) + "</title>\n<style>" + kStyle +
           "</style>\n</head>\n<body>\n<main>\n";
    out_ += "<h1>Triage of " + html_escaped(report_.dump_folder) + "</h1>\n";
    out_ += "<p class=\"meta\">dumptriage " + html_escaped(report_.program_version) + ", report folder " +
            html_escaped(report_.report_folder) + ", exit status " + std::to_string(report_exit_status(report_)) +
            "</p>\n";
    // The findings come first so that the reader meets the conclusions before the facts behind
    // them. Traces and loop diagnoses get one section per element, so none appears when their list
    // is empty.
    findings();
    inputs();
    steps();
    for (const TraceStream& stream : report_.traces) trace(stream);
    hardware_flags();
    for (const LoopDiagnosis& diagnosis : report_.loops) loop(diagnosis);
    autodump_files();
    out_ += "</main>\n</body>\n</html>\n";
    return out_;
  }

 private:
  void findings() {
    out_ += "<h2 id=\"findings\">Findings</h2>\n";
    if (report_.findings.empty()) out_ += "<p>None: nothing flagged in what was examined.</p>\n";
    for (const Finding& f : report_.findings) {
      // The one string serves as CSS class and as the visible badge.
      const std::string severity(severity_name(f.severity));
      out_ += "<div class=\"finding " + severity + "\" data-id=\"" + html_escaped(f.id) + "\"><span class=\"badge\">" +
              severity + "</span><span class=\"id\">" + html_escaped(f.id) + "</span><span class=\"title\">" +
              html_escaped(f.title) + "</span>\n";
      for (const Evidence& e : f.evidence) {
        // Evidence may come without a file, as it does for the steps that did not run; the label
        // then stands alone, without a colon.
        out_ += "<div>evidence" + (e.file.empty() ? "" : ": " + html_escaped(e.file)) + "</div><ul>";
        for (const std::string& item : e.items) out_ += "<li>" + html_escaped(item) + "</li>";
        out_ += "</ul>\n";
      }
      out_ += "<p class=\"advice\"><b>Advice:</b> " + html_escaped(f.advice) + "</p></div>\n";
    }
  }

  void inputs() {
    const Inventory& inventory = report_.inventory;
    out_ += "<h2 id=\"inputs\">Inputs</h2>\n<p>" + std::to_string(inventory.inputs.size()) + " recognised, " +
            std::to_string(inventory.unrecognised.size()) + " not recognised.</p>\n";
    // A short list starts unfolded: 12 recognised files are shown at once, 13 wait for a click.
    // Files that were not recognised do not count towards this limit, though they are listed in
    // the same table.
    out_ += "<details" + std::string(inventory.inputs.size() <= 12 ? " open" : "") +
            "><summary>files</summary>\n<table>\n<tr><th>file</th><th>kind</th><th>controller</th><th>trace kind</th>"
            "<th>bytes</th></tr>\n";
    for (const InputFile& input : inventory.inputs) {
      std::string kind(kind_title(input.what.kind));
      // The generation is added for early traces only; the other kinds show their title alone.
      if (input.what.kind == InputKind::early_trace) kind += ", " + std::string(generation_name(input.what.generation));
      out_ += "<tr>" + cell(html_escaped(input.path)) + cell(html_escaped(kind)) +
              cell(input.what.controller < 0 ? "" : controller_label(input.what.controller)) +
              cell(html_escaped(input.what.trace_kind)) + cell(std::to_string(input.size), "n") + "</tr>\n";
    }
    for (const UnrecognisedFile& file : inventory.unrecognised) {
      // The reason spans the kind, controller and trace kind columns, which keeps the size in the
      // fifth column under its heading.
      out_ += "<tr>" + cell(html_escaped(file.path)) + "<td colspan=\"3\">not recognised: " + html_escaped(file.reason) +
              "</td>" + cell(std::to_string(file.size), "n") + "</tr>\n";
    }
    out_ += "</table>\n</details>\n";
  }

  void steps() {
    out_ += "<h2 id=\"steps\">Steps</h2>\n";
    if (report_.steps.empty()) {
      out_ += "<p>None.</p>\n";
      return;
    }
    out_ += "<table>\n<tr><th>step</th><th>result</th><th>seconds</th><th>on</th><th>command line</th></tr>\n";
    for (const StepRecord& step : report_.steps) {
      // The program goes in as the first word, so that it is quoted for the shell in the same way
      // as its arguments.
      std::vector<std::string> words = {step.program};
      words.insert(words.end(), step.arguments.begin(), step.arguments.end());
      const std::string result(step_result_name(step.result));
      out_ += "<tr>" + cell(step_number(step.number) + " " + html_escaped(step.program), "step") +
              cell(result + (step.reason.empty() ? "" : ": " + html_escaped(step.reason)), result.c_str()) +
              cell(seconds_text(step.seconds), "n") + cell(html_escaped(step.subject)) +
              cell("<code>" + html_escaped("cd " + shell_words({"work/" + step.folder}) + " && " + shell_words(words)) +
                   "</code>") +
              "</tr>\n";
    }
    out_ += "</table>\n";
  }

  void trace(const TraceStream& stream) {
    std::vector<std::string> listings;
    for (const std::string& listing : stream.listings) listings.push_back("<code>" + html_escaped(listing) + "</code>");
    out_ += "<h2>Trace: " + html_escaped(stream.source) + "</h2>\n<p>" + std::to_string(stream.entries) +
            " entries in " + std::to_string(stream.lanes.size()) + " lanes" +
            (listings.empty() ? "" : ", listed in " + joined(listings, ", ") + html_escaped(merged_runs_text(stream))) +
            ".</p>\n";
    out_ += timeline_svg(stream);
    out_ += "<details><summary>entries per controller and kind</summary>\n<table>\n"
            "<tr><th>lane</th><th>entries</th><th>power-on cycles (first to last ms)</th></tr>\n";
    for (const LaneStatistics& lane : stream.lanes) {
      std::string cycles;
      for (const CycleSpan& span : lane.cycles) {
        cycles += (cycles.empty() ? "" : "; ") + ("P/S ON " + std::to_string(span.power_on) + ": " +
                                                  std::to_string(span.first_ms) + " to " + std::to_string(span.last_ms));
      }
      out_ += "<tr>" + cell(controller_label(lane.controller) + " " + html_escaped(lane.kind)) +
              cell(std::to_string(lane.entries), "n") + cell(cycles) + "</tr>\n";
    }
    out_ += "</table>\n</details>\n";
    for (const std::string& failure : stream.failures) out_ += "<p class=\"failed\">" + html_escaped(failure) + "</p>\n";
    messages(stream);
    obstacles(stream);
  }

  void messages(const TraceStream& stream) {
    // Returning before the heading keeps an empty chart and table off the page.
    if (stream.messages.empty()) return;
    out_ += "<h3>Most frequent error messages</h3>\n" + message_chart_svg(stream);
    out_ += "<table>\n<tr><th>count</th><th>code</th><th>controllers</th><th>first</th><th>last</th><th>text</th></tr>\n";
    // Stops at the end of the list or at kTableRows, whichever comes first: of 35 messages the
    // first 20 are shown, in the order the stream holds them.
    for (std::size_t i = 0; i < stream.messages.size() && i < kTableRows; ++i) {
      const MessageCount& m = stream.messages[i];
      out_ += "<tr>" + cell(std::to_string(m.count), "n") + cell(html_escaped(m.code)) +
              cell(controllers_text(m.controllers)) + cell(point_text(m.first)) + cell(point_text(m.last)) +
              cell(html_escaped(closed_up(m.text))) + "</tr>\n";
    }
    out_ += "</table>\n";
  }

  void obstacles(const TraceStream& stream) {
    if (stream.obstacles.empty()) return;
    out_ += "<h3>Obstacles by detector, failed part and detail</h3>\n<table>\n<tr><th>count</th><th>detector</th>"
            "<th>failed part</th><th>detail</th><th>drives</th><th>controllers</th><th>first</th><th>last</th></tr>\n";
    for (std::size_t i = 0; i < stream.obstacles.size() && i < kTableRows; ++i) {
      const ObstacleGroup& g = stream.obstacles[i];
      std::string drives;
      for (const DriveCount& d : g.drives) {
        // Each drive name is escaped as it is joined, so the finished string goes to cell as it
        // is; escaping it again there would show the entities to the reader.
        drives += (drives.empty() ? "" : ", ") + html_escaped(d.drive) + " (" + std::to_string(d.count) + ")";
      }
      out_ += "<tr>" + cell(std::to_string(g.count), "n") + cell(html_escaped(g.detector)) +
              cell(html_escaped(g.failed_part)) + cell(html_escaped(g.detail)) + cell(drives) +
              cell(controllers_text(g.controllers)) + cell(point_text(g.first)) + cell(point_text(g.last)) + "</tr>\n";
    }
    out_ += "</table>\n";
  }

  void hardware_flags() {
    // A report without flag records gets no section, whereas a controller whose area is missing
    // still has a record and so a row.
    if (report_.hardware_flags.empty()) return;
    out_ += "<h2>Hardware flag</h2>\n<table>\n<tr><th>dump</th><th>controller</th><th>state</th><th>file</th></tr>\n";
    for (const HardwareFlag& flag : report_.hardware_flags) {
      const std::string state(flag_state_name(flag.state));
      out_ += "<tr>" + cell(html_escaped(flag.source)) + cell(controller_label(flag.controller)) +
              cell(state, state.c_str()) + cell(html_escaped(flag.file)) + "</tr>\n";
    }
    out_ += "</table>\n";
  }

  void loop(const LoopDiagnosis& diagnosis) {
    out_ += "<h2>Loop diagnosis: " + html_escaped(diagnosis.file) + " (" + html_escaped(diagnosis.program) + ")</h2>\n";
    // The heatmap is drawn before the test for suspects, so the counters can be read even when no
    // part is named. The SVG goes in unescaped, as markup.
    out_ += loop_heatmap_svg(diagnosis);
    if (diagnosis.suspects.empty()) {
      out_ += "<p>No part named.</p>\n";
      return;
    }
    out_ += "<table>\n<tr><th>combination</th><th>suspect</th></tr>\n";
    for (const LoopSuspect& s : diagnosis.suspects) {
      out_ += "<tr>" + cell(combination_text(s.ctl, s.path, s.loop)) +
              cell("Error #" + std::to_string(s.rank) + "." + html_escaped(s.text)) + "</tr>\n";
    }
    out_ += "</table>\n";
  }

  void autodump_files() {
    if (report_.autodump_files.empty()) return;
    out_ += "<h2>Automatic-dump files</h2>\n<table>\n<tr><th>dump</th><th>controller</th><th>file</th><th>bytes</th>"
            "<th>status</th></tr>\n";
    // One row per file in the order of the report. The status is text from the report and is
    // escaped like the names.
    for (const AutodumpFile& file : report_.autodump_files) {
      out_ += "<tr>" + cell(html_escaped(file.source)) + cell(controller_label(file.controller)) +
              cell(html_escaped(file.name)) + cell(std::to_string(file.bytes), "n") + cell(html_escaped(file.status)) +
              "</tr>\n";
    }
    out_ += "</table>\n";
  }

  const Report& report_;
  std::string out_;
};

}  // namespace

// The temporary Page lives until the end of this statement, and html returns a copy of its string,
// so the result does not depend on it.
std::string report_html(const Report& report) { return Page(report).html(); }

}  // namespace triage
