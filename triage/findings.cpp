#include "triage/findings.hpp"

#include <algorithm>
#include <iterator>
#include <map>
#include <set>
#include <tuple>

#include "triage/first_seen.hpp"
#include "triage/text_format.hpp"
#include "triage/trace_lines.hpp"

namespace triage {

namespace {

// Evidence lists stay short; triage.json and report.html hold the rest.
constexpr std::size_t kEvidenceItems = 6;

// The dumps whose controllers stand in the same state, in the order the report met them: one
// finding names them all ("CTL0 and CTL1 of CACHE00.DMP, auto/TRAC0.DMP").
struct FlagGroup {
  std::string key;  // the controllers: "CTL0 and CTL1"
  std::vector<std::string> sources;
  std::vector<Evidence> evidence;
};

void add_to_group(std::vector<FlagGroup>& groups, const std::string& controllers, const std::string& source,
                  std::vector<Evidence> evidence) {
  FlagGroup& group = row_under(groups, controllers);
  group.sources.push_back(source);
  std::move(evidence.begin(), evidence.end(), std::back_inserter(group.evidence));
}

void hardware_flag_findings(const Report& report, std::vector<Finding>& out) {
  std::vector<std::string> sources;
  for (const HardwareFlag& flag : report.hardware_flags) {
    add_once(sources, flag.source);
  }
  std::vector<FlagGroup> flagged_groups, missing_groups;
  for (const std::string& source : sources) {
    std::vector<std::string> flagged, missing;
    std::vector<Evidence> evidence;
    for (const HardwareFlag& flag : report.hardware_flags) {
      if (flag.source != source) continue;
      if (flag.state == FlagState::flagged) {
        flagged.push_back(controller_label(flag.controller));
        evidence.push_back({flag.file, {"the \"L\" flag in the hardware-status records"}});
      }
      if (flag.state == FlagState::missing || flag.state == FlagState::unreadable) missing.push_back(controller_label(flag.controller));
    }
    if (!flagged.empty()) add_to_group(flagged_groups, joined(flagged, " and "), source, std::move(evidence));
    if (!missing.empty()) add_to_group(missing_groups, joined(missing, " and "), source, {{source, {"no s1hard file was cut"}}});
  }
  for (FlagGroup& group : flagged_groups) {
    out.push_back({"hardware-flag", Severity::error,
                   group.key + " of " + joined(group.sources, ", ") + ": the hardware-status areas carry the \"L\" flag",
                   std::move(group.evidence),
                   "The controller marked its hardware as failed: check " + group.key +
                       " and its parts before the array goes back into service; the controller message listings "
                       "(C0-MSG.TXT, C1-MSG.TXT) tell what it reported."});
  }
  for (FlagGroup& group : missing_groups) {
    out.push_back({"hardware-flag-missing", Severity::warning,
                   group.key + " of " + joined(group.sources, ", ") +
                       ": no hardware-status area, the flag was not checked",
                   std::move(group.evidence), "Collect a dump that holds both trace blocks to have the hardware flag checked."});
  }
}

std::string suspect_advice(const LoopSuspect& suspect) {
  switch (suspect.part) {
    case LoopSuspect::Part::controller: return "controller " + controller_label(suspect.number);
    case LoopSuspect::Part::enclosure:
      return "enclosure ENC-" + std::to_string(suspect.number) + " of unit " + std::to_string(suspect.unit);
    // Drives leave the switch and are worded by the return below it, so the function returns a
    // text on each path.
    case LoopSuspect::Part::drive: break;
  }
  return "drive HDU " + std::to_string(suspect.unit) + "/" + std::to_string(suspect.number);
}

// "Unit-255" is the isolation's way of naming no part before the first drive of a loop.
bool names_a_part(const LoopSuspect& suspect) {
  // Only enclosures and drives are tested for unit 255; a controller is identified by its number
  // alone.
  return suspect.part == LoopSuspect::Part::controller || suspect.unit != 255;
}

// Makes one finding per combination of controller, path and loop in each diagnosis. The suspects
// of a combination keep the order of the diagnosis, which the advice presents as the order in
// which to check or replace them.
void loop_suspect_findings(const Report& report, std::vector<Finding>& out) {
  for (const LoopDiagnosis& diagnosis : report.loops) {
    std::map<std::tuple<int, int, int>, std::vector<const LoopSuspect*>> by_combination;
    for (const LoopSuspect& suspect : diagnosis.suspects) {
      by_combination[{suspect.ctl, suspect.path, suspect.loop}].push_back(&suspect);
    }
    for (const auto& [combination, suspects] : by_combination) {
      const auto [ctl, path, loop] = combination;
      std::vector<std::string> named, advice;
      for (const LoopSuspect* suspect : suspects) {
        named.push_back(suspect->text);
        // A suspect that names no part still appears in the title through its text; it is only
        // left out of the advice. If that leaves the advice empty, the finding points to the
        // counters instead.
        if (names_a_part(*suspect)) advice.push_back(suspect_advice(*suspect));
      }
      Evidence evidence{diagnosis.file, {}};
      for (const LoopCell* cell : counting_cells(diagnosis, ctl, path, loop)) {
        if (evidence.items.size() == kEvidenceItems) break;
        evidence.items.push_back(cell_counters_text(*cell) + " (evacuation counters)");
      }
      out.push_back({"loop-suspect", Severity::error, combination_text(ctl, path, loop) + ": " + joined(named, ", "),
                     {std::move(evidence)},
                     advice.empty() ? "The isolation names no part by itself: read the counters in report.html."
                                    : "Check or replace, in this order: " + joined(advice, ", ") + "."});
    }
  }
}

// The detail is optional, and its separator is left out with it, so the text has two or three
// fields.
std::string group_text(const ObstacleGroup& group) {
  std::string text = group.detector + " / " + group.failed_part;
  if (!group.detail.empty()) text += " / " + group.detail;
  return text;
}

// "CACHE00.DMP, fd/ and early/": the traces a finding counts in.
std::string sources_text(const std::vector<std::string>& sources) {
  if (sources.size() < 2) return joined(sources, "");
  return joined(std::vector<std::string>(sources.begin(), sources.end() - 1), ", ") + " and " + sources.back();
}

// One finding for the obstacle entries of every trace, with each trace's groups as evidence.
void obstacle_findings(const Report& report, std::vector<Finding>& out) {
  std::uint64_t entries = 0;
  std::set<std::tuple<std::string, std::string, std::string>> kinds;
  std::vector<std::string> sources;
  std::vector<Evidence> evidence;
  const ObstacleGroup* top = nullptr;
  for (const TraceStream& stream : report.traces) {
    if (stream.obstacle_entries == 0) continue;
    entries += stream.obstacle_entries;
    sources.push_back(stream.source);
    Evidence found{stream.source, {}};
    for (const ObstacleGroup& group : stream.obstacles) {
      kinds.insert({group.detector, group.failed_part, group.detail});
      if (!top || group.count > top->count) top = &group;
      if (found.items.size() == kEvidenceItems) continue;
      std::string item = std::to_string(group.count) + " x " + group_text(group);
      if (!group.drives.empty()) item += " at " + group.drives.front().drive;
      found.items.push_back(std::move(item));
    }
    evidence.push_back(std::move(found));
  }
  if (!top) return;
  std::string advice = "Look first at the failed part of the most frequent failure: " + top->failed_part;
  if (!top->detail.empty()) advice += " (" + top->detail + ")";
  if (!top->drives.empty()) {
    advice += ", at the drive " + top->drives.front().drive + ", named " + std::to_string(top->drives.front().count) +
              " times";
  }
  advice += ".";
  out.push_back({"obstacle", Severity::error,
                 std::to_string(entries) + " obstacle entries in " + sources_text(sources) + ", " +
                     std::to_string(kinds.size()) + " kinds of failure",
                 std::move(evidence), std::move(advice)});
}

// One finding for the hardware and microprogram error messages of every trace.
void error_message_findings(const Report& report, std::vector<Finding>& out) {
  std::uint64_t count = 0;
  std::vector<std::string> sources;
  std::vector<Evidence> evidence;
  for (const TraceStream& stream : report.traces) {
    Evidence found{stream.source, {}};
    std::uint64_t in_stream = 0;
    for (const MessageCount& message : stream.messages) {
      if (message_class(message.code) != MessageClass::error) continue;
      in_stream += message.count;
      if (found.items.size() < kEvidenceItems) found.items.push_back(std::to_string(message.count) + " x " + message.text);
    }
    if (in_stream == 0) continue;
    count += in_stream;
    sources.push_back(stream.source);
    evidence.push_back(std::move(found));
  }
  if (count == 0) return;
  out.push_back({"error-messages", Severity::warning,
                 std::to_string(count) + " hardware and microprogram error messages in " + sources_text(sources),
                 std::move(evidence),
                 "The part column of each message (after its colon: HDU, ENC, CTL, CACHE, ...) names the part the "
                 "controller blames."});
}

// A failed step is a finding of its own; steps that did not run are one finding together.
void step_findings(const Report& report, std::vector<Finding>& out) {
  std::vector<std::string> not_run;
  Evidence skipped{"", {}};
  for (const StepRecord& step : report.steps) {
    const std::string name = "step " + step_number(step.number) + " " + step.program + " on " + step.subject;
    if (step.result == StepResult::not_run) {
      add_once(not_run, step.program);
      skipped.items.push_back(name + ": " + step.reason);
    } else if (step.result == StepResult::failed) {
      out.push_back({"step-failed", Severity::warning, name + " failed: " + step.reason,
                     {{step.output.empty() ? "work/" + step.folder : step.output, {step.reason}}},
                     "The input is damaged or incomplete: take the dump again if you can; what the other steps found "
                     "stands."});
    }
  }
  if (skipped.items.empty()) return;
  out.push_back({"step-not-run", Severity::warning,
                 std::to_string(skipped.items.size()) + " steps did not run (" + joined(not_run, ", ") + ")",
                 {std::move(skipped)},
                 "The parts of the dump these steps read were not examined: run the equivalent command lines under "
                 "STEPS by hand."});
}

// The title gives the full number of files, even when the evidence shows only the first six.
void unrecognised_findings(const Report& report, std::vector<Finding>& out) {
  const auto& files = report.inventory.unrecognised;
  if (files.empty()) return;
  Evidence evidence{report.dump_folder, {}};
  for (const UnrecognisedFile& file : files) {
    if (evidence.items.size() == kEvidenceItems) break;
    evidence.items.push_back(file.path + ": " + file.reason);
  }
  out.push_back({"not-recognised", Severity::notice, std::to_string(files.size()) + " files not recognised",
                 {std::move(evidence)}, "These files took no part in the triage."});
}

using Rule = void (*)(const Report&, std::vector<Finding>&);

// The order here is the order of the findings within one severity, since the later sort is stable.
// A new rule takes effect once it is added to this table.
constexpr Rule kRules[] = {
    &hardware_flag_findings, &loop_suspect_findings, &obstacle_findings, &error_message_findings,
    &step_findings,          &unrecognised_findings,
};

// Dumps that hold the same areas (VRS, VRS0.DMP and VRS1.DMP are often copies of one
// another) make the same finding once each: one finding, with every file in its evidence,
// keeps the list short.
std::vector<Finding> grouped(std::vector<Finding> findings) {
  std::vector<Finding> out;
  for (Finding& finding : findings) {
    // Evidence is not compared, as it is what differs between copies. Two loop files with the same
    // suspects give the same title and advice, and so become one finding with two evidence
    // entries. Titles that contain the source, such as those of the obstacles, stay apart for
    // different sources.
    const auto same = std::find_if(out.begin(), out.end(), [&](const Finding& kept) {
      return kept.id == finding.id && kept.title == finding.title && kept.advice == finding.advice;
    });
    if (same == out.end()) {
      out.push_back(std::move(finding));
    } else {
      // Nothing is added to out on this branch, so the iterator found above is still valid. The
      // first finding keeps its place and collects the evidence of the later ones in their order.
      std::move(finding.evidence.begin(), finding.evidence.end(), std::back_inserter(same->evidence));
    }
  }
  return out;
}

}  // namespace

std::vector<Finding> derive_findings(const Report& report) {
  std::vector<Finding> findings;
  for (Rule rule : kRules) rule(report, findings);
  findings = grouped(std::move(findings));
  // Sorts by the value of the enumerators, so Severity must declare the most severe first.
  // Stability keeps the table order among equals.
  std::stable_sort(findings.begin(), findings.end(),
                   [](const Finding& a, const Finding& b) { return a.severity < b.severity; });
  return findings;
}

}  // namespace triage
