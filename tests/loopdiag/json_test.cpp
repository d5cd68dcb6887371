// The JSON document of --json: read back by a real parser, held to its layout, and checked
// value by value against the text reports of the same dump.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/loopdiag/loop_fixture.hpp"
#include "tests/loopdiag/text_reports.hpp"

namespace {

using loop_test::Count;
using loop_test::kCtl;
// Keys are compared in the order the document writes them.
using json = nlohmann::ordered_json;
using test_support::TempDir;

// Runs the program with --json added and parses what it printed. The checks are EXPECT because
// ASSERT cannot be used in a function that returns a value. Malformed output makes json::parse
// throw, which fails the calling test.
json parsed_document(const std::string& program, const std::vector<std::string>& args, const TempDir& dir) {
  std::vector<std::string> with_json = args;
  with_json.push_back("--json");
  const test_support::RunResult result = loop_test::run(program, with_json, dir);
  EXPECT_EQ(result.status, 0);
  // Nothing may go to the error stream, even when the dump is full of drive errors.
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.out.back(), '\n') << "the document ends its line";
  return json::parse(result.out);
}

// The arguments are taken by value, so the report type added here does not leak into the caller's
// list. The same selection can then be used for the listing (-c1), the weighting (-a1) and the
// isolation (-c0).
std::string report(const std::string& program, std::vector<std::string> args, const std::string& type,
                   const TempDir& dir) {
  args.push_back(type);
  const test_support::RunResult result = loop_test::run(program, args, dir);
  EXPECT_EQ(result.status, 0);
  return result.out;
}

// Every key of an object, in the order written.
std::vector<std::string> keys_of(const json& object) {
  std::vector<std::string> keys;
  for (const auto& item : object.items()) keys.push_back(item.key());
  return keys;
}

// The key order matches the four numbers of a Count. The parser stores non-negative integers as
// unsigned, so a negative number, a fraction, a string or null fails the type check.
void expect_counter_block(const json& block) {
  EXPECT_EQ(keys_of(block), (std::vector<std::string>{"write", "read", "link", "others"}));
  for (const auto& item : block.items()) EXPECT_TRUE(item.value().is_number_unsigned()) << item.key();
}

// Scores put read before write, the reverse of a counter block, and have no entry for other
// errors.
void expect_scores(const json& scores) {
  EXPECT_EQ(keys_of(scores), (std::vector<std::string>{"read", "write", "link"}));
  for (const auto& item : scores.items()) EXPECT_TRUE(item.value().is_number_unsigned()) << item.key();
}

// The layout docs/json-loopdiag.md promises, for the model with `paths` paths and `drives`
// HDU positions per loop.
void expect_layout(const json& doc, int paths, int drives) {
  EXPECT_EQ(keys_of(doc),
            (std::vector<std::string>{"schema_version", "program", "model", "input", "selection", "combinations"}));
  EXPECT_EQ(doc["schema_version"], 1);
  EXPECT_EQ(doc["model"]["paths"], paths);
  EXPECT_EQ(doc["model"]["drives_per_loop"], drives);
  EXPECT_EQ(keys_of(doc["input"]), (std::vector<std::string>{"file", "word_reversed", "area_offset"}));
  for (const json& c : doc["combinations"]) {
    EXPECT_EQ(keys_of(c), (std::vector<std::string>{"ctl", "path", "loop", "clear_time", "last_update",
                                                    "evacuation_time", "controller", "others", "hdus", "isolation"}));
    expect_counter_block(c["controller"]["current"]);
    expect_counter_block(c["controller"]["evacuation"]);
    expect_scores(c["controller"]["scores"]);
    expect_counter_block(c["others"]["current"]);
    expect_counter_block(c["others"]["evacuation"]);
    // This has to hold before the places are checked, since the argument below relies on as many
    // HDUs as slots. A failed ASSERT leaves this function but not the test that called it.
    ASSERT_EQ(c["hdus"].size(), static_cast<std::size_t>(drives));
    // Each HDU marks its place on the loop, and at() throws for a place outside 0 to drives - 1.
    // With 12 HDUs and 12 slots, two HDUs sharing a place would leave another slot false, so all
    // slots being true proves that each place occurs once.
    std::vector<bool> places_seen(static_cast<std::size_t>(drives), false);
    for (std::size_t x = 0; x < c["hdus"].size(); ++x) {
      const json& hdu = c["hdus"][x];
      EXPECT_EQ(keys_of(hdu), (std::vector<std::string>{"position", "unit", "drive", "loop_place", "current",
                                                        "evacuation", "scores"}));
      // The position is the index in record order. It is kept apart from loop_place, the order in
      // which predecessors are found: 5/0 has position 25, yet the HDU before 3/0 on the loop is
      // 2/4.
      EXPECT_EQ(hdu["position"], x);
      places_seen.at(hdu["loop_place"].get<std::size_t>()) = true;
      expect_counter_block(hdu["current"]);
      expect_counter_block(hdu["evacuation"]);
      expect_scores(hdu["scores"]);
    }
    EXPECT_EQ(places_seen, std::vector<bool>(static_cast<std::size_t>(drives), true))
        << "loop places are a permutation";
    const json& isolation = c["isolation"];
    EXPECT_EQ(keys_of(isolation), (std::vector<std::string>{"rule", "verdict", "evidence", "suspects"}));
    // The evidence has the same eight keys whatever the rule; entries that a rule does not use are
    // null rather than left out.
    EXPECT_EQ(keys_of(isolation["evidence"]),
              (std::vector<std::string>{"read_at_ctl", "write_at_ctl", "link_sum", "read_edge", "write_edge",
                                        "link_focus", "busiest_unit", "predecessor"}));
  }
}

// The text reports spell a combination in two ways, CTL1/Path0/Loop1 in the listing and
// CTL#1/PATH#0/LOOP#1 in the weighting and isolation, so the caller passes the words that go
// around the numbers.
std::string combination_name(const json& c, const char* ctl, const char* path, const char* loop) {
  return std::string(ctl) + std::to_string(c["ctl"].get<int>()) + path + std::to_string(c["path"].get<int>()) + loop +
         std::to_string(c["loop"].get<int>());
}

// Rebuilds the row label of the text reports, where the drive is right-aligned. With two digits,
// drive 5 gives HDU(0, 5) and drive 11 gives HDU(0,11); with one digit there is no padding. One
// space is enough because the width is at most two.
std::string hdu_label(const json& hdu, int drive_digits) {
  std::string drive = std::to_string(hdu["drive"].get<int>());
  if (drive.size() < static_cast<std::size_t>(drive_digits)) drive.insert(0, " ");
  return "HDU(" + std::to_string(hdu["unit"].get<int>()) + "," + drive + ")";
}

// The array is in the listing's column order: write, read, link, others. The location is passed in
// because a bare mismatch of four numbers would not tell which row it came from.
void expect_counters(const json& block, const std::array<long, 4>& listed, const std::string& where) {
  EXPECT_EQ((std::array<long, 4>{block["write"], block["read"], block["link"], block["others"]}), listed) << where;
}

loop_test::Scores scores_of(const json& scores) { return {scores["read"], scores["write"], scores["link"]}; }

// The paths, drives and drive_digits are expectations about the program's model and are not passed
// to it. They must agree with the program named in the same row.
struct Sample {
  const char* name;
  const char* program;
  std::vector<std::string> sample_args;
  std::vector<std::string> args;
  int paths;
  int drives;
  int drive_digits;
};

// The row with options checks that a selection narrows the document and the text reports alike:
// CTL 1 and loop 0 over both paths leave two combinations.
const std::vector<Sample> kSamples = {
    {"two-path sample", "loopdiag", {"--seed", "7"}, {}, 2, 50, 1},
    {"two-path sample of another seed", "loopdiag", {"--seed", "11"}, {}, 2, 50, 1},
    {"two-path sample, CTL 1 loop 0", "loopdiag", {"--seed", "7"}, {"-C1", "-L0"}, 2, 50, 1},
    {"one-path sample", "loopdiag2", {"--seed", "7", "one-path"}, {}, 1, 12, 2},
};

TEST(LoopdiagJson, HoldsWhatTheTextReportsShow) {
  for (const Sample& s : kSamples) {
    SCOPED_TRACE(s.name);
    // A new folder for each sample keeps the dump of the previous one out of the run. The command
    // line names no input file, so the program picks VRS0.DMP from the folder by itself.
    TempDir dir;
    loop_test::write_sample(dir, s.sample_args);
    const json doc = parsed_document(s.program, s.args, dir);
    expect_layout(doc, s.paths, s.drives);
    EXPECT_EQ(doc["program"], s.program);
    EXPECT_EQ(doc["input"]["file"], "VRS0.DMP");
    EXPECT_EQ(doc["input"]["word_reversed"], true);
    EXPECT_EQ(doc["input"]["area_offset"], gen::kLoopAreaOffset);

    const auto listing = loop_test::parse_listing(report(s.program, s.args, "-c1", dir));
    // The parser is told how many rows a table has: one for each HDU plus one for the controller,
    // so 51 or 13.
    const auto weighting =
        loop_test::parse_weighting(report(s.program, s.args, "-a1", dir), static_cast<std::size_t>(s.drives) + 1);
    const auto isolation = loop_test::parse_isolation(report(s.program, s.args, "-c0", dir));
    ASSERT_EQ(doc["combinations"].size(), isolation.size());
    // The listing has a current and an evacuation section for each combination. Together with the
    // lookups below, the equal sizes show that the document leaves out no combination the text
    // reports print.
    ASSERT_EQ(2 * doc["combinations"].size(), listing.size());

    for (const json& c : doc["combinations"]) {
      const std::string sections = combination_name(c, "CTL", "/Path", "/Loop");
      SCOPED_TRACE(sections);
      // A name that the text report lacks makes at() throw, which fails the test, so a missing
      // section or row cannot pass unnoticed.
      const loop_test::ListingSection& current = listing.at("current " + sections);
      const loop_test::ListingSection& evacuation = listing.at("Evacuation " + sections);
      EXPECT_EQ(c["clear_time"], current.stamps.at("Clear time"));
      EXPECT_EQ(c["last_update"], current.stamps.at("Last update"));
      EXPECT_EQ(c["evacuation_time"], evacuation.stamps.at("Evacuation time"));
      expect_counters(c["controller"]["current"], current.rows.at("CTL"), "CTL");
      expect_counters(c["controller"]["evacuation"], evacuation.rows.at("CTL"), "CTL");
      expect_counters(c["others"]["current"], current.rows.at("Others"), "Others");
      expect_counters(c["others"]["evacuation"], evacuation.rows.at("Others"), "Others");

      const auto& table = weighting.at(combination_name(c, "CTL#", "/PATH#", "/LOOP#"));
      EXPECT_EQ(scores_of(c["controller"]["scores"]), table.at("CTL"));
      std::vector<std::string> labels;
      for (const json& hdu : c["hdus"]) {
        const std::string label = hdu_label(hdu, s.drive_digits);
        labels.push_back(label);
        expect_counters(hdu["current"], current.rows.at(label), label);
        expect_counters(hdu["evacuation"], evacuation.rows.at(label), label);
        EXPECT_EQ(scores_of(hdu["scores"]), table.at(label)) << label;
      }
      // The labels are gathered in document order and compared as a whole list. The lookups above
      // would miss an extra listing row or a different order; this comparison catches both.
      labels.insert(labels.end(), {"CTL", "Others"});
      EXPECT_EQ(labels, current.labels) << "HDUs in record order";

      // The suspect lines, numbered through the whole run, or the verdict.
      std::vector<std::string> lines;
      const json& result = c["isolation"];
      // A verdict is a sentence printed in place of suspects. When read and write errors meet in
      // no unit there is neither, and the list stays empty like the text block.
      if (!result["verdict"].is_null()) lines.push_back(result["verdict"].get<std::string>());
      for (const json& suspect : result["suspects"]) {
        lines.push_back("Error #" + std::to_string(suspect["number"].get<int>()) + "." +
                        suspect["text"].get<std::string>());
      }
      EXPECT_EQ(lines, isolation.at(combination_name(c, "CTL#", "/PATH#", "/LOOP#")));
    }
  }
}

// What each rule names, and the evidence it names it on.
struct EvidenceCase {
  const char* name;
  std::vector<Count> counts;
  json isolation;  // the isolation object of CTL 0, path 0, loop 0, numbers from 1
};

// An expected suspect that is a drive. Unit 255 stands for a predecessor that does not exist, so
// on_loop is false for it. Key order counts in the comparison, so new keys must go where the
// program writes them.
json drive(int number, const char* role, int unit, int drive_number) {
  return {{"number", number},      {"text", "Unit-" + std::to_string(unit) + "/HDU-" + std::to_string(drive_number)},
          {"part", "drive"},       {"role", role},
          {"unit", unit},          {"drive", drive_number},
          {"on_loop", unit != 255}};
}

// The enclosure number is fixed at 0 because the cases look at controller 0, path 0, loop 0; other
// combinations can name ENC-1.
json enclosure(int number, const char* role, int unit) {
  return {{"number", number},      {"text", "Unit-" + std::to_string(unit) + "/ENC-0"},
          {"part", "enclosure"},   {"role", role},
          {"unit", unit},          {"enclosure", 0},
          {"on_loop", unit != 255}};
}

// Starts with the optional entries null and lets a case fill in those its rule uses. Updating an
// existing key keeps its place, so the order within the extra object does not matter.
json evidence(unsigned read, unsigned write, unsigned link, json more = json::object()) {
  json e = {{"read_at_ctl", read},   {"write_at_ctl", write}, {"link_sum", link},        {"read_edge", nullptr},
            {"write_edge", nullptr}, {"link_focus", nullptr}, {"busiest_unit", nullptr}, {"predecessor", nullptr}};
  e.update(more);
  return e;
}

json at(int position, int unit, int drive_number) {
  return {{"position", position}, {"unit", unit}, {"drive", drive_number}};
}

// The link sum is twice the link errors counted, as each is charged in two places: 6 + 6 + 6 + 1 +
// 12 = 31 gives 62. Errors at the first HDU charge the controller instead of a predecessor, so 5
// at 0/0 and 1 at 0/2 give 6 for 0/0, 1 for 0/2 and 5 for the controller, 12 in all. The
// predecessor stays null when the busiest unit is not the focus drive's, because it is not named
// then.
const std::vector<EvidenceCase> kEvidenceCases = {
    {"no error",
     {},
     {{"rule", "no_error"},
      {"verdict", "There is no error."},
      {"evidence", evidence(0, 0, 0)},
      {"suspects", json::array()}}},
    {"read errors only",
     {{0, 0, 0, 0x32, {0, 4, 0, 0}}},
     {{"rule", "cannot_isolate"},
      {"verdict", "Sorry, Part specialization cannot be carried out."},
      {"evidence", evidence(4, 0, 0)},
      {"suspects", json::array()}}},
    {"controller link errors",
     {{0, 0, 0, kCtl, {0, 0, 3, 0}}},
     {{"rule", "link_errors"},
      {"verdict", nullptr},
      {"evidence", evidence(0, 0, 6, {{"link_focus", {{"part", "controller"}, {"link_score", 6}}}})},
      {"suspects",
       json::array({{{"number", 1}, {"text", "CTL-0"}, {"part", "controller"}, {"role", "link_focus"}, {"ctl", 0}}})}}},
    // Link scores 13 at 5/0 (the focus), 12 at 3/0 and 3/2 and 5/2, 6 at 2/4 and 3/4, 1 at 4/4.
    {"the busiest unit is not the focus drive's",
     {{0, 0, 0, 0x30, {0, 0, 6, 0}},
      {0, 0, 0, 0x32, {0, 0, 6, 0}},
      {0, 0, 0, 0x34, {0, 0, 6, 0}},
      {0, 0, 0, 0x50, {0, 0, 1, 0}},
      {0, 0, 0, 0x52, {0, 0, 12, 0}}},
     {{"rule", "link_errors"},
      {"verdict", nullptr},
      {"evidence",
       evidence(0, 0, 62,
                {{"link_focus", {{"part", "drive"}, {"position", 25}, {"unit", 5}, {"drive", 0}, {"link_score", 13}}},
                 {"busiest_unit", {{"unit", 3}, {"link_total", 30}}}})},
      {"suspects", {enclosure(1, "link_focus", 5), enclosure(2, "busiest_unit", 3), drive(3, "link_focus", 5, 0)}}}},
    {"the focus is the first drive on the loop",
     {{0, 0, 0, 0x00, {0, 0, 5, 0}}, {0, 0, 0, 0x02, {0, 0, 1, 0}}},
     {{"rule", "link_errors"},
      {"verdict", nullptr},
      {"evidence",
       evidence(0, 0, 12,
                {{"link_focus", {{"part", "drive"}, {"position", 0}, {"unit", 0}, {"drive", 0}, {"link_score", 6}}},
                 {"busiest_unit", {{"unit", 0}, {"link_total", 7}}},
                 {"predecessor", {{"unit", 255}, {"drive", 255}, {"on_loop", false}}}})},
      {"suspects",
       {enclosure(1, "before_link_focus", 255), enclosure(2, "link_focus", 0), drive(3, "before_link_focus", 255, 255),
        drive(4, "link_focus", 0, 0)}}}},
    {"read and write errors meet at the first drive",
     {{0, 0, 0, kCtl, {5, 0, 0, 0}}, {0, 0, 0, 0x02, {0, 1, 0, 0}}},
     {{"rule", "crc_errors"},
      {"verdict", nullptr},
      {"evidence", evidence(1, 5, 0,
                            {{"read_edge", at(0, 0, 0)},
                             {"write_edge", at(0, 0, 0)},
                             {"predecessor", {{"unit", 255}, {"drive", 255}, {"on_loop", false}}}})},
      {"suspects",
       {drive(1, "read_edge", 0, 0), drive(2, "before_read_edge", 255, 255), enclosure(3, "read_edge", 0),
        enclosure(4, "before_read_edge", 255)}}}},
    {"read and write errors that meet in no unit",
     {{0, 0, 0, 0x02, {0, 1, 0, 0}}, {0, 0, 0, 0x04, {1, 0, 0, 0}}},
     {{"rule", "crc_errors"},
      {"verdict", nullptr},
      {"evidence", evidence(1, 1, 0, {{"read_edge", at(0, 0, 0)}, {"write_edge", at(49, 9, 8)}})},
      {"suspects", json::array()}}},
};

TEST(LoopdiagJson, EvidenceOfEachRule) {
  for (const EvidenceCase& c : kEvidenceCases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    loop_test::put_dump(dir, "VRS", loop_test::area_with(loopdiag::kTwoPathModel, c.counts),
                        common::Storage::big_endian);
    // Selecting a single combination makes suspect numbers start at 1, as the expected objects
    // assume.
    const json doc = parsed_document("loopdiag", {"-C0", "-P0", "-L0"}, dir);
    EXPECT_EQ(doc["input"]["file"], "VRS");
    EXPECT_EQ(doc["input"]["word_reversed"], false);
    EXPECT_EQ(doc["selection"], (json{{"ctl", 0}, {"path", 0}, {"loop", 0}}));
    ASSERT_EQ(doc["combinations"].size(), 1u);
    // The whole object is compared, so an additional, missing or reordered key fails as well as a
    // wrong value.
    EXPECT_EQ(doc["combinations"][0]["isolation"], c.isolation);
  }
}

// The document is the same whatever the output type and level asked for.
TEST(LoopdiagJson, OutputTypeAndLevelDoNotChangeIt) {
  TempDir dir;
  loop_test::write_sample(dir, {"--seed", "7"});
  // The run without a type option is the reference. The outputs are compared as text, so even a
  // change in spacing would fail.
  const test_support::RunResult plain = loop_test::run("loopdiag", {"--json"}, dir);
  for (const char* option : {"-c1", "-c2", "-a1", "-a2"}) {
    SCOPED_TRACE(option);
    const test_support::RunResult other = loop_test::run("loopdiag", {option, "--json"}, dir);
    EXPECT_EQ(other.out, plain.out);
    EXPECT_EQ(other.status, 0);
  }
  // Without options the selection holds nulls, which keeps "not restricted" distinct from a
  // selected 0.
  EXPECT_EQ(json::parse(plain.out)["selection"], (json{{"ctl", nullptr}, {"path", nullptr}, {"loop", nullptr}}));
}

// The example of docs/json-loopdiag.md is what the program prints for the command it names.
TEST(LoopdiagJson, TheDocumentedExampleIsWhatTheProgramPrints) {
  std::ifstream page(std::string(SUITE_SOURCE_DIR) + "/docs/json-loopdiag.md");
  // The extra parentheses around the first iterator keep this from being read as a function
  // declaration. A page that cannot be opened gives an empty text, which fails at the first ASSERT
  // below.
  const std::string text((std::istreambuf_iterator<char>(page)), std::istreambuf_iterator<char>());
  const std::size_t begin = text.find("```json\n");
  ASSERT_NE(begin, std::string::npos);
  // The opening fence is eight characters long with its newline, so the example starts at begin +
  // 8 and the search for the closing fence cannot find the opening one again. The first JSON block
  // of the page is the one tested.
  const std::size_t end = text.find("```", begin + 8);
  ASSERT_NE(end, std::string::npos);
  TempDir dir;
  loop_test::write_sample(dir, {"--seed", "7", "one-path"});
  // Both sides are parsed, so the page may be indented differently, but values and key order must
  // agree. The sample arguments and options here have to stay those of the documented command.
  EXPECT_EQ(json::parse(text.substr(begin + 8, end - begin - 8)), parsed_document("loopdiag2", {"-C0", "-L0"}, dir));
}

}  // namespace
