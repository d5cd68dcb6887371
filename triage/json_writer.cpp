// triage.json: the report as data, keys in a fixed order, numbers as numbers, texts as UTF-8.
// docs/triage-json.md is its schema; a change here is a change there.
#include <nlohmann/json.hpp>

#include "common/utf8.hpp"
#include "triage/report_writers.hpp"
#include "triage/text_format.hpp"

namespace triage {

namespace {

using Json = nlohmann::ordered_json;

// Goes out as schema_version, beside the fixed schema name, so that a reader can tell which layout
// it has.
constexpr int kSchemaVersion = 1;

// A braced list whose members are all pairs starting with a string becomes a JSON object, and
// ordered_json keeps the pairs as written. The order of the lines in these functions is therefore
// the order of the keys in the report.
Json point_json(const TracePoint& point) { return {{"power_on", point.power_on}, {"time_ms", point.time_ms}}; }

Json finding_json(const Finding& finding) {
  // Json::array() rather than a plain Json, which would be null: a finding without evidence then
  // gives [] and a reader can loop over it unchecked. The other lists here start the same way.
  Json evidence = Json::array();
  // File names come from the folder as raw bytes and need not be UTF-8, so they are repaired
  // before they enter the document.
  for (const Evidence& e : finding.evidence) evidence.push_back({{"file", common::repaired_utf8(e.file)}, {"items", e.items}});
  return {{"id", finding.id},
          {"severity", severity_name(finding.severity)},
          {"title", finding.title},
          {"evidence", std::move(evidence)},
          {"advice", finding.advice}};
}

Json inventory_json(const Inventory& inventory) {
  Json inputs = Json::array();
  for (const InputFile& input : inventory.inputs) {
    Json item = {{"path", common::repaired_utf8(input.path)}, {"kind", kind_name(input.what.kind)}, {"bytes", input.size}};
    // The keys from here on are optional, and a reader must allow for their absence. An input with
    // controller -1, an empty trace_kind and the kind web_dump has only path, kind and bytes; a
    // controller of 0 is a real number and is written.
    if (input.what.controller >= 0) item["controller"] = input.what.controller;
    if (!input.what.trace_kind.empty()) item["trace_kind"] = input.what.trace_kind;
    // Only ring files have a generation, so for other kinds the field is left out rather than
    // given as a value that means nothing.
    if (input.what.kind == InputKind::trace_area || input.what.kind == InputKind::early_trace) {
      item["generation"] = generation_name(input.what.generation);
    }
    inputs.push_back(std::move(item));
  }
  Json unrecognised = Json::array();
  for (const UnrecognisedFile& file : inventory.unrecognised) {
    unrecognised.push_back({{"path", common::repaired_utf8(file.path)}, {"reason", file.reason}, {"bytes", file.size}});
  }
  return {{"inputs", std::move(inputs)}, {"not_recognised", std::move(unrecognised)}};
}

Json step_json(const StepRecord& step) {
  // The program comes first and its arguments follow, as on a command line. The same words also go
  // out separately as program and arguments, so a reader need not take command_line apart.
  std::vector<std::string> words = {step.program};
  words.insert(words.end(), step.arguments.begin(), step.arguments.end());
  // The step's folder is written below work/, both in folder and in the cd that opens
  // command_line. That path is relative, so the command works only from the folder that holds
  // work.
  return {{"number", step.number},
          {"program", step.program},
          {"arguments", step.arguments},
          {"subject", common::repaired_utf8(step.subject)},
          {"folder", "work/" + step.folder},
          {"output", step.output},
          {"command_line", "cd " + shell_words({"work/" + step.folder}) + " && " + shell_words(words)},
          {"result", step_result_name(step.result)},
          {"reason", step.reason},
          {"exit_status", step.exit_status},
          {"seconds", step.seconds}};
}

Json timeline_json(const Timeline& timeline) {
  Json lanes = Json::array();
  for (const Lane& lane : timeline.lanes) lanes.push_back({{"controller", lane.controller}, {"kind", lane.kind}});
  Json cycles = Json::array();
  for (const TimelineCycle& cycle : timeline.cycles) {
    cycles.push_back({{"power_on", cycle.power_on},
                      {"start_ms", cycle.start_ms},
                      {"bin_ms", cycle.bin_ms},
                      {"columns", cycle.columns},
                      {"first_ms", cycle.first_ms},
                      {"last_ms", cycle.last_ms},
                      {"density", cycle.density}});
  }
  Json marks = Json::array();
  for (const TimelineMark& mark : timeline.marks) {
    // mark.cycle is an index into timeline.cycles and is not checked here, so whoever fills the
    // timeline must keep it in range. The document gives the cycle's power_on instead of the
    // index.
    const TimelineCycle& cycle = timeline.cycles[mark.cycle];
    // A bin number becomes a time span with both ends included, hence the -1, which keeps
    // neighbouring bins from sharing a millisecond. With start_ms 1000 and bin_ms 500, bin 2 runs
    // from 2000 to 2499 and bin 3 starts at 2500.
    marks.push_back({{"lane", mark.lane},
                     {"power_on", cycle.power_on},
                     {"bin", mark.bin},
                     {"start_ms", cycle.start_ms + mark.bin * cycle.bin_ms},
                     {"end_ms", cycle.start_ms + (mark.bin + 1) * cycle.bin_ms - 1},
                     {"count", mark.count},
                     {"level", mark_level_name(mark.level)},
                     {"texts", mark.texts}});
  }
  return {{"lanes", std::move(lanes)},
          {"max_density", timeline.max_density},
          {"max_mark", timeline.max_mark},
          {"cycles", std::move(cycles)},
          {"marks", std::move(marks)}};
}

Json trace_json(const TraceStream& stream) {
  Json lanes = Json::array();
  for (const LaneStatistics& lane : stream.lanes) {
    Json cycles = Json::array();
    for (const CycleSpan& span : lane.cycles) {
      cycles.push_back({{"power_on", span.power_on},
                        {"entries", span.entries},
                        {"first_ms", span.first_ms},
                        {"last_ms", span.last_ms}});
    }
    lanes.push_back({{"controller", lane.controller},
                     {"kind", lane.kind},
                     {"entries", lane.entries},
                     {"power_on_cycles", std::move(cycles)}});
  }
  Json messages = Json::array();
  for (const MessageCount& m : stream.messages) {
    messages.push_back({{"code", m.code},
                        {"text", m.text},
                        {"count", m.count},
                        {"controllers", m.controllers},
                        {"first", point_json(m.first)},
                        {"last", point_json(m.last)}});
  }
  Json obstacles = Json::array();
  for (const ObstacleGroup& g : stream.obstacles) {
    Json drives = Json::array();
    for (const DriveCount& d : g.drives) drives.push_back({{"drive", d.drive}, {"count", d.count}});
    obstacles.push_back({{"detector", g.detector},
                         {"failed_part", g.failed_part},
                         {"detail", g.detail},
                         {"count", g.count},
                         {"drives", std::move(drives)},
                         {"controllers", g.controllers},
                         {"first", point_json(g.first)},
                         {"last", point_json(g.last)}});
  }
  return {{"source", common::repaired_utf8(stream.source)},
          {"listing", stream.listings.empty() ? std::string() : stream.listings.front()},
          {"listings", stream.listings},
          {"runs", stream.runs},
          {"entries", stream.entries},
          {"lanes", std::move(lanes)},
          {"messages", std::move(messages)},
          {"obstacle_entries", stream.obstacle_entries},
          {"obstacles", std::move(obstacles)},
          {"failures", stream.failures},
          {"timeline", timeline_json(stream.timeline)}};
}

std::string_view part_name(LoopSuspect::Part part) {
  // Indexed by the enumerator's value, without a range check. The names must stand in the order in
  // which LoopSuspect::Part declares its parts, and a new part needs its name at the same place.
  static constexpr std::string_view names[] = {"enclosure", "drive", "controller"};
  return names[static_cast<std::size_t>(part)];
}

Json loop_json(const LoopDiagnosis& diagnosis) {
  Json cells = Json::array();
  for (const LoopCell& c : diagnosis.cells) {
    Json cell = {{"ctl", c.ctl}, {"path", c.path}, {"loop", c.loop}};
    // A negative unit marks the controller's own cell, which read_loop_document builds with unit
    // and drive -1. It gets part "CTL" in place of unit and drive, so the -1 never reaches the
    // report.
    if (c.unit >= 0) {
      cell["unit"] = c.unit;
      cell["drive"] = c.drive;
    } else {
      cell["part"] = "CTL";
    }
    // The six flat counters of the cell are put back into the two groups that cell_of read them
    // from.
    cell["evacuation"] = {{"write", c.write}, {"read", c.read}, {"link", c.link}};
    cell["current"] = {{"write", c.current_write}, {"read", c.current_read}, {"link", c.current_link}};
    cells.push_back(std::move(cell));
  }
  Json suspects = Json::array();
  for (const LoopSuspect& s : diagnosis.suspects) {
    // All suspects have the same keys. What number counts depends on part: the drive, the
    // enclosure or the controller. For a controller, unit is just the value LoopSuspect starts
    // with, as suspect_of sets none.
    suspects.push_back({{"ctl", s.ctl},
                        {"path", s.path},
                        {"loop", s.loop},
                        {"rank", s.rank},
                        {"part", part_name(s.part)},
                        {"unit", s.unit},
                        {"number", s.number},
                        {"text", s.text}});
  }
  return {{"file", common::repaired_utf8(diagnosis.file)},
          {"program", diagnosis.program},
          {"one_path", diagnosis.one_path},
          {"cells", std::move(cells)},
          {"suspects", std::move(suspects)}};
}

}  // namespace

// Builds a section for each part of the report and then moves the sections into one document; the
// report itself is not changed. The text is indented by two spaces, keeps non-ASCII characters as
// UTF-8 rather than as escapes, and ends with a newline.
std::string triage_json(const Report& report) {
  Json findings = Json::array();
  for (const Finding& finding : report.findings) findings.push_back(finding_json(finding));
  Json steps = Json::array();
  for (const StepRecord& step : report.steps) steps.push_back(step_json(step));
  Json traces = Json::array();
  for (const TraceStream& stream : report.traces) traces.push_back(trace_json(stream));
  Json flags = Json::array();
  for (const HardwareFlag& flag : report.hardware_flags) {
    // file is empty when the state is missing, since run_hardflag then has no path to give.
    flags.push_back({{"source", common::repaired_utf8(flag.source)},
                     {"controller", flag.controller},
                     {"state", flag_state_name(flag.state)},
                     {"file", common::repaired_utf8(flag.file)}});
  }
  Json loops = Json::array();
  for (const LoopDiagnosis& diagnosis : report.loops) loops.push_back(loop_json(diagnosis));
  Json autodump = Json::array();
  for (const AutodumpFile& file : report.autodump_files) {
    // bytes is 0 both for an empty file and for one that read_autodump_files could not find in the
    // step's folder; status is the program's own wording.
    autodump.push_back({{"source", common::repaired_utf8(file.source)},
                        {"controller", file.controller},
                        {"name", common::repaired_utf8(file.name)},
                        {"bytes", file.bytes},
                        {"status", file.status}});
  }
  // The sections are moved, so the local arrays must not be used after this. The inventory and the
  // exit status are worked out from the report at this point.
  const Json document = {{"schema", "dumptriage-report"},
                         {"schema_version", kSchemaVersion},
                         {"program", {{"name", "dumptriage"}, {"version", report.program_version}}},
                         {"dump_folder", common::repaired_utf8(report.dump_folder)},
                         {"report_folder", common::repaired_utf8(report.report_folder)},
                         {"exit_status", report_exit_status(report)},
                         {"findings", std::move(findings)},
                         {"inventory", inventory_json(report.inventory)},
                         {"steps", std::move(steps)},
                         {"traces", std::move(traces)},
                         {"hardware_flags", std::move(flags)},
                         {"loop_diagnosis", std::move(loops)},
                         {"autodump_files", std::move(autodump)}};
  // Texts from the analysers are UTF-8 already; anything else that slipped in becomes U+FFFD.
  return document.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

}  // namespace triage
