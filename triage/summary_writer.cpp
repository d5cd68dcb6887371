// summary.txt: what the engineer reads first, in a minute. Findings lead; the facts behind them
// follow in the order of the road (inputs, steps, traces, hardware flag, loops, automatic
// dumps), each as short as it can be said: steps alike on one line, one table of the trace
// kinds with both controllers side by side, diagnoses alike once. Long lists stop after a few
// rows and say how many more triage.json holds; report.html has the fuller tables.
#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <tuple>

#include "common/utf8.hpp"
#include "triage/first_seen.hpp"
#include "triage/report_writers.hpp"
#include "triage/step_runner.hpp"
#include "triage/text_format.hpp"
#include "triage/trace_collector.hpp"

namespace triage {

namespace {

constexpr std::size_t kListedNames = 4;     // names shown in a list before "and N more"
constexpr std::size_t kEvidenceItems = 2;   // items shown per evidence of a finding
constexpr std::size_t kListedRows = 3;      // message codes shown per trace
constexpr std::size_t kListedFailures = 3;  // per-file failures shown per trace
constexpr std::size_t kListedCycles = 4;    // power-on cycles shown per controller
constexpr std::size_t kKindWidth = 9;       // the kind table: a kind's label,
constexpr std::size_t kCountWidth = 7;      // a controller's entries,
constexpr std::size_t kTableWidth = 104;    // the widest row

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

// "a, b, c, d and 3 more"; the rest are in triage.json.
std::string listed(const std::vector<std::string>& names, std::size_t limit = kListedNames) {
  std::string text;
  for (std::size_t i = 0; i < names.size() && i < limit; ++i) text += (i ? ", " : "") + common::repaired_utf8(names[i]);
  if (names.size() > limit) text += " and " + std::to_string(names.size() - limit) + " more";
  return text;
}

// How many rows of a list of size to show: limit, or one more when a tail would name just it.
std::size_t shown_rows(std::size_t size, std::size_t limit) { return size == limit + 1 ? size : std::min(size, limit); }

// Calls take(first, last) for each run of neighbours that belong with the run's first, as
// same(first, other) tells, in order.
template <typename Items, typename Same, typename Take>
void for_each_run(const Items& items, Same same, Take take) {
  for (auto first = items.begin(); first != items.end();) {
    auto last = std::next(first);
    while (last != items.end() && same(*first, *last)) ++last;
    take(first, last);
    first = last;
  }
}

// Rows of names under a key, the keys in the order first seen.
struct NamedRow {
  std::string key;
  std::vector<std::string> names;
};
using NamedRows = std::vector<NamedRow>;

void add_to_row(NamedRows& rows, const std::string& key, std::string name) {
  row_under(rows, key).names.push_back(std::move(name));
}

std::string more_in_json(std::size_t more, std::string_view what) {
  return "... and " + std::to_string(more) + " more " + std::string(what) + " in triage.json";
}

// The evidence of a finding on one line: its files, then its first items.
std::string evidence_text(const std::vector<std::string>& files, const std::vector<std::string>& items) {
  std::string text = "evidence: " + listed(files);
  for (std::size_t i = 0; i < items.size() && i < kEvidenceItems; ++i) {
    text += (i ? "; " : files.empty() ? "" : ": ") + closed_up(common::repaired_utf8(items[i]));
  }
  if (items.size() > kEvidenceItems) text += "; " + std::to_string(items.size() - kEvidenceItems) + " more in triage.json";
  return text;
}

// "P/S ON 2, 3601000-3604000 ms", or "P/S ON 2, 3601000 ms to P/S ON 3, 5000 ms" across cycles.
std::string span_text(const TracePoint& first, const TracePoint& last) {
  if (first.power_on != last.power_on) return point_text(first) + " to " + point_text(last);
  if (first.time_ms == last.time_ms) return point_text(first);
  return "P/S ON " + std::to_string(first.power_on) + ", " + std::to_string(first.time_ms) + "-" +
         std::to_string(last.time_ms) + " ms";
}

// The step's program and its options, without the files it was given.
std::vector<std::string> program_and_options(const StepRecord& step) {
  std::vector<std::string> words = {step.program};
  for (const std::string& word : step.arguments) {
    if (word.starts_with("-")) words.push_back(word);
  }
  return words;
}

// The steps of one line: alike in program, options and result, one after the other.
bool alike(const StepRecord& a, const StepRecord& b) {
  return a.result == StepResult::ok && b.result == StepResult::ok && program_and_options(a) == program_and_options(b);
}

// Two facts of one dump.
constexpr auto same_source = [](const auto& a, const auto& b) { return a.source == b.source; };

// Two diagnoses that give the same counters and suspects: copies of one area.
bool same_diagnosis(const LoopDiagnosis& a, const LoopDiagnosis& b) {
  const auto cells = [](const LoopDiagnosis& d) {
    std::vector<std::tuple<int, int, int, int, int, std::uint32_t, std::uint32_t, std::uint32_t>> out;
    for (const LoopCell& c : d.cells) out.emplace_back(c.ctl, c.path, c.loop, c.unit, c.drive, c.write, c.read, c.link);
    return out;
  };
  const auto suspects = [](const LoopDiagnosis& d) {
    std::vector<std::tuple<int, int, int, int, std::string>> out;
    for (const LoopSuspect& s : d.suspects) out.emplace_back(s.ctl, s.path, s.loop, s.rank, s.text);
    return out;
  };
  return a.program == b.program && cells(a) == cells(b) && suspects(a) == suspects(b);
}

class Summary {
 public:
  explicit Summary(const Report& report) : report_(report) {}

  std::string text() {
    line("dumptriage " + report_.program_version + ": triage of " + common::repaired_utf8(report_.dump_folder));
    line("report folder: " + common::repaired_utf8(report_.report_folder) + "  (exit status " +
         std::to_string(report_exit_status(report_)) + ")");
    findings();
    inputs();
    steps();
    for (const TraceStream& stream : report_.traces) traces(stream);
    hardware_flags();
    loops();
    autodump_files();
    heading("DETAILS  report.html (pictures, full tables), triage.json (all as data), trace.txt, steps/, work/");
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
      for_each_run(
          finding.evidence, [](const auto& a, const auto& b) { return a.items == b.items; },
          [&](auto first, auto last) {
            std::vector<std::string> files;
            for (auto evidence = first; evidence != last; ++evidence) {
              if (!evidence->file.empty()) files.push_back(evidence->file);
            }
            line("          " + evidence_text(files, first->items));
          });
      line("          advice: " + common::repaired_utf8(finding.advice));
    }
  }

  void inputs() {
    const Inventory& inventory = report_.inventory;
    heading("INPUTS  " + std::to_string(inventory.inputs.size()) + " recognised, " +
            std::to_string(inventory.unrecognised.size()) + " not recognised");
    // One row per kind, the parts of an FD dump and both generations of early traces together,
    // in the order the files were found; each file's own kind is in triage.json.
    NamedRows rows;
    for (const InputFile& input : inventory.inputs) {
      const std::string_view title = kind_title(input.what.kind);
      add_to_row(rows, std::string(title.substr(0, title.find(','))), input.path);
    }
    for (const auto& [kind, paths] : rows) line("  " + padded(kind + " (" + std::to_string(paths.size()) + ")", 34) + listed(paths));
    std::vector<std::string> unrecognised;
    for (const UnrecognisedFile& file : inventory.unrecognised) unrecognised.push_back(file.path);
    if (!unrecognised.empty()) {
      line("  " + padded("not recognised (" + std::to_string(unrecognised.size()) + ")", 34) + listed(unrecognised));
    }
  }

  // Steps alike share a line; a step that failed or did not run has its own, with the reason
  // and the command line that reruns it. The others' command lines are in triage.json.
  void steps() {
    heading("STEPS  (command lines in triage.json and report.html)");
    if (report_.steps.empty()) line("  none");
    for_each_run(report_.steps, alike, [&](auto step, auto next) {
      double seconds = 0;
      std::vector<std::string> sources;
      for (auto s = step; s != next; ++s) {
        seconds += s->seconds;
        for (std::string& source : dump_sources(report_, s->subject)) add_once(sources, std::move(source));
      }
      const std::string numbers = step_number(step->number) + (next - step > 1 ? "-" + step_number((next - 1)->number) : "");
      line("  " + padded(numbers, 7) + padded(shell_words(program_and_options(*step)), 18) + padded(std::string(step_result_name(step->result)), 9) +
           right(seconds_text(seconds), 8) + "  " + listed(sources) + (step->reason.empty() ? "" : ": " + step->reason));
      if (step->result != StepResult::ok) {
        std::vector<std::string> command = {step->program};
        command.insert(command.end(), step->arguments.begin(), step->arguments.end());
        line("         cd " + shell_words({"work/" + step->folder}) + " && " + shell_words(command));
      }
    });
  }

  // Per controller its entries and power-on cycles with the span of each, then one table of
  // the entries per trace kind, the controllers side by side and several kinds to a row; each
  // kind's own cycles and spans are in triage.json and report.html.
  void traces(const TraceStream& stream) {
    heading("TRACES  " + common::repaired_utf8(stream.source) + "  (" + std::to_string(stream.entries) + " entries; " +
            listed(stream.listings, 1) + merged_runs_text(stream) + ")");
    std::vector<int> controllers;
    std::vector<std::string> kinds;
    for (const LaneStatistics& lane : stream.lanes) {
      add_once(controllers, lane.controller);
      add_once(kinds, lane.kind);
    }
    std::stable_sort(kinds.begin(), kinds.end(),
                     [](const std::string& a, const std::string& b) { return kind_rank(a) < kind_rank(b); });
    for (int controller : controllers) controller_cycles(stream, controller);
    kind_table(stream, controllers, kinds);
    const std::size_t failures = shown_rows(stream.failures.size(), kListedFailures);
    for (std::size_t i = 0; i < failures; ++i) line("  failed: " + common::repaired_utf8(stream.failures[i]));
    if (stream.failures.size() > failures) line("  " + more_in_json(stream.failures.size() - failures, "failures"));
    messages(stream);
    obstacles(stream);
  }

  // "  CTL0  19553 entries, P/S ON 2: 3600000-3755470 ms; P/S ON 3: 3600000-3719188 ms".
  void controller_cycles(const TraceStream& stream, int controller) {
    std::uint64_t entries = 0;
    std::map<std::uint32_t, CycleSpan> cycles;
    for (const LaneStatistics& lane : stream.lanes) {
      if (lane.controller != controller) continue;
      entries += lane.entries;
      for (const CycleSpan& span : lane.cycles) {
        auto [cycle, added] = cycles.try_emplace(span.power_on, span);
        if (added) continue;
        cycle->second.entries += span.entries;
        cycle->second.first_ms = std::min(cycle->second.first_ms, span.first_ms);
        cycle->second.last_ms = std::max(cycle->second.last_ms, span.last_ms);
      }
    }
    std::string spans;
    std::size_t shown = 0;
    for (const auto& [power_on, span] : cycles) {
      if (shown++ == kListedCycles) break;
      spans += (spans.empty() ? "" : "; ") + ("P/S ON " + std::to_string(power_on) + ": " + std::to_string(span.first_ms) +
                                              "-" + std::to_string(span.last_ms) + " ms");
    }
    if (cycles.size() > kListedCycles) spans += " and " + std::to_string(cycles.size() - kListedCycles) + " more cycles";
    line("  " + controller_label(controller) + right(std::to_string(entries), 8) + " entries, " + spans);
  }

  void kind_table(const TraceStream& stream, const std::vector<int>& controllers, const std::vector<std::string>& kinds) {
    if (kinds.empty()) return;
    const std::size_t cell_width = kKindWidth + controllers.size() * kCountWidth + 3;
    const std::size_t per_row = std::max<std::size_t>(1, kTableWidth / cell_width);
    std::string head;
    for (std::size_t i = 0; i < per_row && i < kinds.size(); ++i) {
      std::string cell = padded("kind", kKindWidth);
      for (int controller : controllers) cell += right(controller_label(controller), kCountWidth);
      head += padded(cell, cell_width);
    }
    line("  " + std::string(without_trailing_blanks(head)));
    for (std::size_t from = 0; from < kinds.size(); from += per_row) {
      std::string row;
      for (std::size_t i = from; i < kinds.size() && i < from + per_row; ++i) {
        std::string cell = padded(kinds[i], kKindWidth);
        for (int controller : controllers) {
          const auto lane = std::find_if(stream.lanes.begin(), stream.lanes.end(), [&](const LaneStatistics& l) {
            return l.controller == controller && l.kind == kinds[i];
          });
          cell += right(lane == stream.lanes.end() ? "-" : std::to_string(lane->entries), kCountWidth);
        }
        row += padded(cell, cell_width);
      }
      line("  " + std::string(without_trailing_blanks(row)));
    }
  }

  // A row per code: count, controllers, first and last entry, the text (which opens with the code).
  void messages(const TraceStream& stream) {
    if (stream.messages.empty()) return;
    line("  error messages by code, first to last (" + std::to_string(stream.messages.size()) + " codes)");
    const std::size_t rows = shown_rows(stream.messages.size(), kListedRows);
    for (std::size_t i = 0; i < rows; ++i) {
      const MessageCount& m = stream.messages[i];
      line("    " + right(std::to_string(m.count), 5) + "  " + padded(controllers_text(m.controllers), 12) +
           padded(span_text(m.first, m.last) + "  ", 34) + closed_up(common::repaired_utf8(m.text)));
    }
    if (stream.messages.size() > rows) line("    " + more_in_json(stream.messages.size() - rows, "codes"));
  }

  // The obstacle groups themselves are the evidence of the obstacle finding: here only what
  // the trace holds of them.
  void obstacles(const TraceStream& stream) {
    if (stream.obstacles.empty()) return;
    std::vector<int> controllers;
    for (const ObstacleGroup& group : stream.obstacles) {
      for (int controller : group.controllers) add_once(controllers, controller);
    }
    std::sort(controllers.begin(), controllers.end());
    line("  obstacles: " + std::to_string(stream.obstacle_entries) + " entries of " + controllers_text(controllers) + " in " +
         std::to_string(stream.obstacles.size()) + " groups by detector, failed part and detail (under FINDINGS)");
  }

  // A line per state of the controllers, naming the dumps in it; the files read are in
  // triage.json.
  void hardware_flags() {
    if (report_.hardware_flags.empty()) return;
    heading("HARDWARE FLAG");
    NamedRows states;
    for_each_run(report_.hardware_flags, same_source, [&](auto first, auto last) {
      std::vector<std::string> words;
      for (auto flag = first; flag != last; ++flag) {
        words.push_back(controller_label(flag->controller) + " " + std::string(flag_state_name(flag->state)));
      }
      add_to_row(states, joined(words, ", "), first->source);
    });
    for (const auto& [state, sources] : states) line("  " + padded(state, 30) + listed(sources));
  }

  // Diagnoses that give the same counters and suspects (VRS, VRS0.DMP and VRS1.DMP are often
  // copies of one area) are shown once, naming every file. The parts each loop names are its
  // loop-suspect finding, with the counters behind them: here only how many.
  void loops() {
    std::vector<bool> shown(report_.loops.size(), false);
    for (std::size_t i = 0; i < report_.loops.size(); ++i) {
      if (shown[i]) continue;
      const LoopDiagnosis& diagnosis = report_.loops[i];
      std::vector<std::string> files;
      for (std::size_t j = i; j < report_.loops.size(); ++j) {
        if (!shown[j] && same_diagnosis(diagnosis, report_.loops[j])) {
          shown[j] = true;
          files.push_back(report_.loops[j].file);
        }
      }
      heading("LOOP DIAGNOSIS  " + joined(files, ", ") + " (" + diagnosis.program + ")" +
              (files.size() > 1 ? ", the same counters in each" : ""));
      std::set<std::tuple<int, int, int>> loops;
      for (const LoopSuspect& suspect : diagnosis.suspects) loops.insert({suspect.ctl, suspect.path, suspect.loop});
      line(diagnosis.suspects.empty() ? "  no part named"
                                      : "  " + std::to_string(diagnosis.suspects.size()) + " parts named on " +
                                            std::to_string(loops.size()) + " loops (under FINDINGS)");
    }
  }

  // A line per dump, its files counted per controller; a file whose extraction did not
  // complete has a line of its own. Their names are in triage.json.
  void autodump_files() {
    if (report_.autodump_files.empty()) return;
    heading("AUTOMATIC-DUMP FILES");
    for_each_run(report_.autodump_files, same_source, [&](auto first, auto last) {
      std::map<int, std::size_t> per_controller;
      std::uint64_t bytes = 0;
      std::vector<const AutodumpFile*> incomplete;
      for (auto file = first; file != last; ++file) {
        ++per_controller[file->controller];
        bytes += file->bytes;
        if (file->status != "Complete") incomplete.push_back(&*file);
      }
      std::vector<std::string> counts;
      for (const auto& [controller, count] : per_controller) counts.push_back(controller_label(controller) + " " + std::to_string(count));
      const auto files = static_cast<std::size_t>(last - first);
      line("  " + padded(common::repaired_utf8(first->source), 24) + std::to_string(files) + " files (" + joined(counts, ", ") +
           "), " + std::to_string(bytes) + " bytes, " +
           (incomplete.empty() ? "all" : std::to_string(files - incomplete.size()) + " of them") + " Complete");
      for (const AutodumpFile* bad : incomplete) {
        line("      " + controller_label(bad->controller) + " " + common::repaired_utf8(bad->name) + ": " +
             common::repaired_utf8(bad->status));
      }
    });
  }

  // Not a copy: the report must outlive the Summary, as it does in summary_text.
  const Report& report_;
  std::string out_;
};

}  // namespace

std::string summary_text(const Report& report) { return Summary(report).text(); }

}  // namespace triage
