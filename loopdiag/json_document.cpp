// The JSON document of a run, for the engineer's own tools: everything the listing, the
// weighting tables and the isolation show, per controller, path, loop and HDU, with the
// evidence each suspect is named on. The layout is told in docs/json-loopdiag.md.
#include <concepts>
#include <iterator>

#include "common/json_writer.hpp"
#include "loopdiag/isolation.hpp"
#include "loopdiag/loop_map.hpp"
#include "loopdiag/reports.hpp"

namespace loopdiag {

namespace {

using common::JsonWriter;
using Slot = std::size_t;

// Written as the document's first field, so that a reading tool can check it before it reads the
// rest.
constexpr int kSchemaVersion = 1;

// Names of the isolation's enumerations, in their order.
constexpr const char* kRuleNames[] = {"no_error", "crc_errors", "cannot_isolate", "link_errors"};
constexpr const char* kPartNames[] = {"enclosure", "drive", "controller"};
constexpr const char* kRoleNames[] = {"read_edge", "before_read_edge", "link_focus", "before_link_focus",
                                      "busiest_unit"};
// Each assertion ties the length of a name array to the last value of its enumeration. A value
// inserted before that one without a name stops the build. The order of the names is not checked,
// and a value appended after the last one must be put into the assertion too.
static_assert(std::size(kRuleNames) == static_cast<std::size_t>(IsolationRule::link_errors) + 1);
static_assert(std::size(kPartNames) == static_cast<std::size_t>(PartKind::controller) + 1);
static_assert(std::size(kRoleNames) == static_cast<std::size_t>(SuspectRole::busiest_unit) + 1);

// The enumerator's number is the index, with no range check, so the names must stand in the order
// of the enumeration. PartKind::controller, for example, has the value 2 and picks kPartNames[2].
template <std::size_t N, typename Enum>
const char* name_of(const char* const (&names)[N], Enum value) {
  return names[static_cast<std::size_t>(value)];
}

// One key and its value, inside the object being written.
template <std::integral Number>
void number_field(JsonWriter& json, std::string_view key, Number value) {
  json.key(key);
  json.number(value);
}
void text_field(JsonWriter& json, std::string_view key, std::string_view text) {
  json.key(key);
  json.string(text);
}
void flag_field(JsonWriter& json, std::string_view key, bool value) {
  json.key(key);
  json.boolean(value);
}
// "key": { ... what body writes ... }, or "key": null when `present` is false.
template <typename Body>
void object_field(JsonWriter& json, std::string_view key, bool present, Body body) {
  // The key goes out before the test, so the object holds it whether or not there is a value.
  json.key(key);
  // body does not run when present is false, so callers may put lookups into it that are valid
  // only when the value exists.
  if (!present) {
    json.null();
    return;
  }
  json.begin_object();
  body();
  json.end_object();
}

void counters(JsonWriter& json, std::string_view key, const CounterBlock& block) {
  object_field(json, key, true, [&] {
    number_field(json, "write", block.write);
    number_field(json, "read", block.read);
    number_field(json, "link", block.link);
    number_field(json, "others", block.others);
  });
}

// One slot index serves all three tables: a record position for an HDU, or the slot after the last
// position for the controller.
void scores(JsonWriter& json, const ScoreTable& table, Slot slot) {
  object_field(json, "scores", true, [&] {
    number_field(json, "read", table.read[slot]);
    number_field(json, "write", table.write[slot]);
    number_field(json, "link", table.link[slot]);
  });
}

void hdu_fields(JsonWriter& json, const Hdu& hdu) {
  number_field(json, "unit", hdu.unit);
  number_field(json, "drive", hdu.drive);
}

// False for the stand-in 255/255 that names "no HDU before the first one on the loop".
bool on_loop(const Hdu& hdu) { return hdu.unit != kNoHdu.unit; }

// position is a record position, not a place on the loop, and must lie in 0 to model.positions -
// 1. A list entry of 0x14 gives unit 1, drive 4.
Hdu hdu_at(const Model& model, int path, int position) {
  const std::uint8_t code = model.hdu_list[static_cast<Slot>(path)][static_cast<Slot>(position)];
  return {hdu_unit(code), hdu_drive(code)};
}

// The HDU is looked up inside the body, so position is not used as an index when present is false.
void position_field(JsonWriter& json, std::string_view key, bool present, const Model& model, int path, int position) {
  object_field(json, key, present, [&] {
    number_field(json, "position", position);
    hdu_fields(json, hdu_at(model, path, position));
  });
}

// The three sums are written whatever the rule. The edges belong to crc_errors and the focus to
// link_errors; under other rules they are null, so a reader cannot take an unused result field for
// evidence.
void evidence(JsonWriter& json, const Model& model, const Combination& c, const Isolation& result,
              const ScoreTable& table) {
  const bool crc = result.rule == IsolationRule::crc_errors;
  const bool link = result.rule == IsolationRule::link_errors;
  // A focus slot equal to model.positions is the controller's and has no entry in hdu_list, so
  // this flag must guard each hdu_at call on the focus. With 50 positions, slots 0 to 49 are HDUs
  // and slot 50 is the controller.
  const bool focus_on_hdu = link && result.focus.slot != model.positions;
  object_field(json, "evidence", true, [&] {
    number_field(json, "read_at_ctl", result.read_at_ctl);
    number_field(json, "write_at_ctl", result.write_at_ctl);
    number_field(json, "link_sum", result.link_sum);
    position_field(json, "read_edge", crc, model, c.path, result.read_edge);
    position_field(json, "write_edge", crc, model, c.path, result.write_edge);
    object_field(json, "link_focus", link, [&] {
      text_field(json, "part", focus_on_hdu ? "drive" : "controller");
      if (focus_on_hdu) {
        number_field(json, "position", result.focus.slot);
        hdu_fields(json, hdu_at(model, c.path, result.focus.slot));
      }
      // Written for both kinds of focus, because the score tables have a slot for the controller
      // as well.
      number_field(json, "link_score", table.link[static_cast<Slot>(result.focus.slot)]);
    });
    object_field(json, "busiest_unit", focus_on_hdu, [&] {
      number_field(json, "unit", result.focus.unit);
      number_field(json, "link_total", result.focus.unit_total);
    });
    object_field(json, "predecessor", result.has_predecessor, [&] {
      hdu_fields(json, result.predecessor);
      // For kNoHdu the unit and drive above are written as 255, and this flag is false.
      flag_field(json, "on_loop", on_loop(result.predecessor));
    });
  });
}

// Takes a number from run's suspect numbering, so call it once per suspect and in output order.
void suspect(JsonWriter& json, RunContext& run, const Combination& c, const Suspect& named) {
  json.begin_object();
  number_field(json, "number", run.next_suspect_number());
  text_field(json, "text", suspect_text(named, c));
  text_field(json, "part", name_of(kPartNames, named.part));
  text_field(json, "role", name_of(kRoleNames, named.role));
  // The part decides which fields name it: a controller has ctl alone, a drive has unit and drive,
  // an enclosure has unit and the loop number. on_loop is left out for a controller, which is not
  // looked up as an HDU.
  if (named.part == PartKind::controller) {
    number_field(json, "ctl", c.ctl);
  } else {
    number_field(json, "unit", named.hdu.unit);
    if (named.part == PartKind::drive) {
      number_field(json, "drive", named.hdu.drive);
    } else {
      number_field(json, "enclosure", c.loop);
    }
    flag_field(json, "on_loop", on_loop(named.hdu));
  }
  json.end_object();
}

// Works the isolation out from the scores already in run, so the weighting must have been done
// before.
void isolation(JsonWriter& json, RunContext& run, const Combination& c) {
  const ScoreTable& table = run.scores_of(c);
  const Isolation result = isolate(run.model, c.path, table);
  object_field(json, "isolation", true, [&] {
    text_field(json, "rule", name_of(kRuleNames, result.rule));
    json.key("verdict");
    // verdict_text gives a null pointer for a rule without a verdict, which becomes a JSON null
    // here rather than a string.
    if (const char* verdict = verdict_text(result.rule)) {
      json.string(verdict);
    } else {
      json.null();
    }
    evidence(json, run.model, c, result, table);
    json.key("suspects");
    json.begin_array();
    for (const Suspect& named : result.suspects) suspect(json, run, c, named);
    json.end_array();
  });
}

// Reads the current and the evacuation record of the same controller, path and loop side by side.
// The scores come from run and not from these two records.
void combination(JsonWriter& json, RunContext& run, const Combination& c) {
  const ErrorRecord current(run.area, AreaKind::current, c.ctl, c.path, c.loop);
  const ErrorRecord evacuation(run.area, AreaKind::evacuation, c.ctl, c.path, c.loop);
  const ScoreTable& table = run.scores_of(c);
  const LoopMap map(run.model, c.path);

  json.begin_object();
  number_field(json, "ctl", c.ctl);
  number_field(json, "path", c.path);
  number_field(json, "loop", c.loop);
  // In the current record the second stamp is the clear time and the first the last update. The
  // evacuation record gives only its first stamp, as the evacuation time.
  text_field(json, "clear_time", current.stamp(kSecondStamp));
  text_field(json, "last_update", current.stamp(kFirstStamp));
  text_field(json, "evacuation_time", evacuation.stamp(kFirstStamp));
  object_field(json, "controller", true, [&] {
    counters(json, "current", current.ctl_block());
    counters(json, "evacuation", evacuation.ctl_block());
    scores(json, table, static_cast<Slot>(map.ctl_slot()));
  });
  object_field(json, "others", true, [&] {
    counters(json, "current", current.others_block());
    counters(json, "evacuation", evacuation.others_block());
  });
  json.key("hdus");
  json.begin_array();
  // The HDUs come in record order, the order that the counter blocks and score slots share.
  // loop_place carries the other order: an HDU at position 3 that stands first after the
  // controller has loop_place 0.
  for (int x = 0; x < map.positions(); ++x) {
    json.begin_object();
    number_field(json, "position", x);
    hdu_fields(json, hdu_at(run.model, c.path, x));
    number_field(json, "loop_place", map.loop_place_of(x));
    counters(json, "current", current.hdu_block(x));
    counters(json, "evacuation", evacuation.hdu_block(x));
    scores(json, table, static_cast<Slot>(x));
    json.end_object();
  }
  json.end_array();
  isolation(json, run, c);
  json.end_object();
}

// A selector's value, or null for "all".
void selector(JsonWriter& json, std::string_view key, std::int32_t value) {
  // A selector left at kAll becomes null, so a number here is one chosen controller, path or loop.
  json.key(key);
  if (value == kAll) {
    json.null();
  } else {
    json.number(value);
  }
}

}  // namespace

// Expects the area in normalised byte order and weigh_suspects already run; it computes no scores
// itself. The combinations are written one by one as they are visited, so the fields appear in the
// order of the calls below.
void print_json_document(RunContext& run, const InputName& input) {
  JsonWriter json(run.out);
  json.begin_object();
  number_field(json, "schema_version", kSchemaVersion);
  text_field(json, "program", run.model.program);
  object_field(json, "model", true, [&] {
    number_field(json, "paths", run.model.paths);
    number_field(json, "drives_per_loop", run.model.positions);
    number_field(json, "units", run.model.units);
  });
  object_field(json, "input", true, [&] {
    text_field(json, "file", input.name);
    flag_field(json, "word_reversed", input.word_reversed);
    // An offset that the options left unset is written as 0.
    number_field(json, "area_offset", run.settings.area_offset.value_or(0));
  });
  object_field(json, "selection", true, [&] {
    selector(json, "ctl", run.settings.ctl_selector);
    selector(json, "path", run.settings.path_selector);
    selector(json, "loop", run.settings.loop_selector);
  });
  json.key("combinations");
  json.begin_array();
  for_each_selected(run, [&](const Combination& c) { combination(json, run, c); });
  json.end_array();
  json.end_object();
  json.end_line();
}

}  // namespace loopdiag
