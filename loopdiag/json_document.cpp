// The JSON document of a run, for the engineer's own tools: everything the listing, the
// weighting tables and the isolation show, per controller, path, loop and HDU, with the
// evidence each suspect is named on. The layout is told in docs/json-loopdiag.md.
#include "common/json_writer.hpp"
#include "loopdiag/isolation.hpp"
#include "loopdiag/loop_map.hpp"
#include "loopdiag/reports.hpp"

namespace loopdiag {

namespace {

using common::JsonWriter;
using Slot = std::size_t;

constexpr int kSchemaVersion = 1;

const char* rule_name(IsolationRule rule) {
  switch (rule) {
    case IsolationRule::no_error: return "no_error";
    case IsolationRule::crc_errors: return "crc_errors";
    case IsolationRule::cannot_isolate: return "cannot_isolate";
    case IsolationRule::link_errors: break;
  }
  return "link_errors";
}

const char* part_name(PartKind part) {
  switch (part) {
    case PartKind::enclosure: return "enclosure";
    case PartKind::drive: return "drive";
    case PartKind::controller: break;
  }
  return "controller";
}

const char* role_name(SuspectRole role) {
  switch (role) {
    case SuspectRole::read_edge: return "read_edge";
    case SuspectRole::before_read_edge: return "before_read_edge";
    case SuspectRole::link_focus: return "link_focus";
    case SuspectRole::before_link_focus: return "before_link_focus";
    case SuspectRole::busiest_unit: break;
  }
  return "busiest_unit";
}

// The line a verdict without suspects prints; empty for the rules that name parts.
const char* verdict_text(IsolationRule rule) {
  if (rule == IsolationRule::no_error) return "There is no error.";
  if (rule == IsolationRule::cannot_isolate) return "Sorry, Part specialization cannot be carried out.";
  return "";
}

void selector(JsonWriter& json, const char* name, std::int32_t value) {
  json.key(name);
  if (value == kAll) {
    json.null();
  } else {
    json.number(value);
  }
}

void counters(JsonWriter& json, const char* name, const CounterBlock& block) {
  json.key(name);
  json.begin_object();
  json.key("write");
  json.number(unsigned{block.write});
  json.key("read");
  json.number(unsigned{block.read});
  json.key("link");
  json.number(unsigned{block.link});
  json.key("others");
  json.number(unsigned{block.others});
  json.end_object();
}

void scores(JsonWriter& json, const ScoreTable& table, Slot slot) {
  json.key("scores");
  json.begin_object();
  json.key("read");
  json.number(unsigned{table.read[slot]});
  json.key("write");
  json.number(unsigned{table.write[slot]});
  json.key("link");
  json.number(unsigned{table.link[slot]});
  json.end_object();
}

// "unit" and "drive" of an HDU, inside the object being written.
void hdu_fields(JsonWriter& json, const Hdu& hdu) {
  json.key("unit");
  json.number(hdu.unit);
  json.key("drive");
  json.number(hdu.drive);
}

bool on_loop(const Hdu& hdu) { return hdu.unit != kNoHdu.unit; }

Hdu hdu_at(const Model& model, int path, int position) {
  const std::uint8_t code = model.hdu_list[static_cast<Slot>(path)][static_cast<Slot>(position)];
  return {hdu_unit(code), hdu_drive(code)};
}

// {"position", "unit", "drive"} of a record position, or null when `known` is false.
void position_or_null(JsonWriter& json, const char* name, bool known, const Model& model, int path, int position) {
  json.key(name);
  if (!known) {
    json.null();
    return;
  }
  json.begin_object();
  json.key("position");
  json.number(position);
  hdu_fields(json, hdu_at(model, path, position));
  json.end_object();
}

void evidence(JsonWriter& json, const RunContext& run, const Combination& c, const Isolation& result,
              const ScoreTable& table) {
  const bool crc = result.rule == IsolationRule::crc_errors;
  const bool link = result.rule == IsolationRule::link_errors;
  const bool focus_on_hdu = link && result.focus.slot != run.model.positions;
  json.key("evidence");
  json.begin_object();
  json.key("read_at_ctl");
  json.number(unsigned{result.read_at_ctl});
  json.key("write_at_ctl");
  json.number(unsigned{result.write_at_ctl});
  json.key("link_sum");
  json.number(result.link_sum);
  position_or_null(json, "read_edge", crc, run.model, c.path, result.read_edge);
  position_or_null(json, "write_edge", crc, run.model, c.path, result.write_edge);

  json.key("link_focus");
  if (!link) {
    json.null();
  } else {
    json.begin_object();
    json.key("part");
    json.string(focus_on_hdu ? "drive" : "controller");
    if (focus_on_hdu) {
      json.key("position");
      json.number(result.focus.slot);
      hdu_fields(json, hdu_at(run.model, c.path, result.focus.slot));
    }
    json.key("link_score");
    json.number(unsigned{table.link[static_cast<Slot>(result.focus.slot)]});
    json.end_object();
  }

  json.key("busiest_unit");
  if (!focus_on_hdu) {
    json.null();
  } else {
    json.begin_object();
    json.key("unit");
    json.number(result.focus.unit);
    json.key("link_total");
    json.number(result.focus.unit_total);
    json.end_object();
  }

  json.key("predecessor");
  if (!result.has_predecessor) {
    json.null();
  } else {
    json.begin_object();
    hdu_fields(json, result.predecessor);
    json.key("on_loop");
    json.boolean(on_loop(result.predecessor));
    json.end_object();
  }
  json.end_object();
}

void suspect(JsonWriter& json, RunContext& run, const Combination& c, const Suspect& named) {
  json.begin_object();
  json.key("number");
  json.number(run.next_suspect_number());
  json.key("text");
  json.string(suspect_text(named, c));
  json.key("part");
  json.string(part_name(named.part));
  json.key("role");
  json.string(role_name(named.role));
  if (named.part == PartKind::controller) {
    json.key("ctl");
    json.number(c.ctl);
  } else {
    json.key("unit");
    json.number(named.hdu.unit);
    if (named.part == PartKind::drive) {
      json.key("drive");
      json.number(named.hdu.drive);
    } else {
      json.key("enclosure");
      json.number(c.loop);
    }
    json.key("on_loop");
    json.boolean(on_loop(named.hdu));
  }
  json.end_object();
}

void isolation(JsonWriter& json, RunContext& run, const Combination& c) {
  const ScoreTable& table = run.scores_of(c);
  const Isolation result = isolate(run.model, c.path, table);
  json.key("isolation");
  json.begin_object();
  json.key("rule");
  json.string(rule_name(result.rule));
  json.key("verdict");
  if (*verdict_text(result.rule) == '\0') {
    json.null();
  } else {
    json.string(verdict_text(result.rule));
  }
  evidence(json, run, c, result, table);
  json.key("suspects");
  json.begin_array();
  for (const Suspect& named : result.suspects) suspect(json, run, c, named);
  json.end_array();
  json.end_object();
}

void combination(JsonWriter& json, RunContext& run, const Combination& c) {
  const ErrorRecord current(run.area, AreaKind::current, c.ctl, c.path, c.loop);
  const ErrorRecord evacuation(run.area, AreaKind::evacuation, c.ctl, c.path, c.loop);
  const ScoreTable& table = run.scores_of(c);
  const LoopMap map(run.model, c.path);
  const auto ctl_slot = static_cast<Slot>(map.ctl_slot());

  json.begin_object();
  json.key("ctl");
  json.number(c.ctl);
  json.key("path");
  json.number(c.path);
  json.key("loop");
  json.number(c.loop);
  json.key("clear_time");
  json.string(current.stamp(kSecondStamp));
  json.key("last_update");
  json.string(current.stamp(kFirstStamp));
  json.key("evacuation_time");
  json.string(evacuation.stamp(kFirstStamp));

  json.key("controller");
  json.begin_object();
  counters(json, "current", current.ctl_block());
  counters(json, "evacuation", evacuation.ctl_block());
  scores(json, table, ctl_slot);
  json.end_object();

  json.key("others");
  json.begin_object();
  counters(json, "current", current.others_block());
  counters(json, "evacuation", evacuation.others_block());
  json.end_object();

  json.key("hdus");
  json.begin_array();
  for (int x = 0; x < map.positions(); ++x) {
    json.begin_object();
    json.key("position");
    json.number(x);
    hdu_fields(json, hdu_at(run.model, c.path, x));
    json.key("loop_place");
    json.number(map.loop_place_of(x));
    counters(json, "current", current.hdu_block(x));
    counters(json, "evacuation", evacuation.hdu_block(x));
    scores(json, table, static_cast<Slot>(x));
    json.end_object();
  }
  json.end_array();

  isolation(json, run, c);
  json.end_object();
}

}  // namespace

void print_json_document(RunContext& run, const InputName& input) {
  JsonWriter json(run.out);
  json.begin_object();
  json.key("schema_version");
  json.number(kSchemaVersion);
  json.key("program");
  json.string(run.model.program);

  json.key("model");
  json.begin_object();
  json.key("paths");
  json.number(run.model.paths);
  json.key("drives_per_loop");
  json.number(run.model.positions);
  json.key("units");
  json.number(run.model.units);
  json.end_object();

  json.key("input");
  json.begin_object();
  json.key("file");
  json.string(input.name);
  json.key("word_reversed");
  json.boolean(input.word_reversed);
  json.key("area_offset");
  json.number(std::uint64_t{run.settings.area_offset.value_or(0)});
  json.end_object();

  json.key("selection");
  json.begin_object();
  selector(json, "ctl", run.settings.ctl_selector);
  selector(json, "path", run.settings.path_selector);
  selector(json, "loop", run.settings.loop_selector);
  json.end_object();

  json.key("combinations");
  json.begin_array();
  for_each_selected(run, [&](const Combination& c) { combination(json, run, c); });
  json.end_array();
  json.end_object();
  json.end_line();
}

}  // namespace loopdiag
