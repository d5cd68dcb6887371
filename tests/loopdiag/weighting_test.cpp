// The weighting tables: which parts each counted error is charged to.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "loopdiag/loop_map.hpp"
#include "loopdiag/model.hpp"
#include "tests/loopdiag/loop_fixture.hpp"
#include "tests/loopdiag/text_reports.hpp"

namespace {

using loop_test::Count;
using loop_test::kCtl;

using loop_test::Scores;

// One expected row: the table ("CTL#0/PATH#0/LOOP#0"), the row label and its scores.
struct Cell {
  std::string table;
  std::string label;
  Scores scores;
};

// The high four bits are the number before the comma and the low four the drive: 0x12 gives
// "HDU(1,2)". With two_digit_drive, 0x05 gives "HDU(0, 5)" and 0x0B gives "HDU(0,11)", as
// loopdiag2 prints them.
std::string label_of(int hdu, bool two_digit_drive) {
  if (hdu == kCtl) return "CTL";
  const int drive = hdu & 0x0F;
  std::string d = std::to_string(drive);
  if (two_digit_drive && drive < 10) d = " " + d;
  return "HDU(" + std::to_string(hdu >> 4) + "," + d + ")";
}

// The same scores for each of the HDU codes.
std::vector<Cell> cells(const std::string& table, std::initializer_list<int> hdus, Scores scores,
                        bool two_digit_drive = false) {
  std::vector<Cell> out;
  for (int hdu : hdus) out.push_back({table, label_of(hdu, two_digit_drive), scores});
  return out;
}

// Joins the cells of several groups into one list. The groups must not name the same row twice,
// because the test keeps only the last scores for a row and does not add them up.
std::vector<Cell> operator+(std::vector<Cell> a, const std::vector<Cell>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

struct Case {
  const char* name;
  // Must be the model that program works with: it places the counts in their blocks and sets how
  // many tables and rows are expected.
  const loopdiag::Model& model;
  const char* program;
  // Entries without a kind go into evacuation records, the ones that are scored; a case further
  // down shows that current records are not.
  std::vector<Count> counts;
  std::vector<Cell> nonzero;  // every other row of every table shows three zeros
};

const char* const k000 = "CTL#0/PATH#0/LOOP#0";
// Scores are read, write, link, while the counters in a Count are write, read, link, others. A
// count of {2, 0, 0, 0} is therefore two write errors and becomes {0, 2, 0} here.
const Scores kWrite2{0, 2, 0};

// A write error is charged to CTL and the slots before the HDU, a read error to CTL and the slots
// after it, and a link error to the HDU and the part before it. So with 4 link errors at 0/5 and 1
// at 0/8, slot 0/3 scores 4, 0/5 scores 4 + 1 = 5 and 0/8 scores 1. In the full-counter case, slot
// 0/0 gets 65535 from the controller's write errors and 65535 from those of 0/11, 131070 together,
// while CTL's own link errors count twice, 2 * 65535 = 131070.
const std::vector<Case> kCases = {
    {"evacuation records of zeros", loopdiag::kTwoPathModel, "loopdiag", {}, {}},
    {"controller write errors reach every slot", loopdiag::kTwoPathModel, "loopdiag",
     {{0, 0, 0, kCtl, {2, 0, 0, 0}}},
     cells(k000, {kCtl, 0x00, 0x02, 0x04, 0x06, 0x08, 0x10, 0x12, 0x14, 0x16, 0x18, 0x20, 0x22, 0x24, 0x26, 0x28,
                  0x30, 0x32, 0x34, 0x36, 0x38, 0x40, 0x42, 0x44, 0x46, 0x48, 0x50, 0x52, 0x54, 0x56, 0x58, 0x60,
                  0x62, 0x64, 0x66, 0x68, 0x70, 0x72, 0x74, 0x76, 0x78, 0x80, 0x82, 0x84, 0x86, 0x88, 0x90, 0x92,
                  0x94, 0x96, 0x98},
           kWrite2)},
    {"controller link errors count twice", loopdiag::kTwoPathModel, "loopdiag", {{0, 0, 0, kCtl, {0, 0, 5, 0}}},
     cells(k000, {kCtl}, {0, 0, 10})},
    {"a write error charges the HDUs before it", loopdiag::kTwoPathModel, "loopdiag", {{0, 0, 0, 0x12, {3, 0, 0, 0}}},
     cells(k000, {kCtl, 0x00, 0x02, 0x04, 0x10}, {0, 3, 0})},
    {"a read error charges the HDUs after it", loopdiag::kTwoPathModel, "loopdiag", {{0, 0, 0, 0x98, {0, 1, 0, 0}}},
     cells(k000, {kCtl, 0x86, 0x88, 0x76, 0x78, 0x66, 0x68, 0x56, 0x58, 0x46, 0x48, 0x36, 0x38, 0x26, 0x28, 0x16,
                  0x18, 0x06, 0x08},
           {1, 0, 0})},
    {"link errors at the ends of the loop", loopdiag::kTwoPathModel, "loopdiag",
     {{0, 1, 0, 0x01, {0, 0, 4, 0}}, {1, 0, 1, 0x08, {0, 0, 4, 0}}},
     cells("CTL#0/PATH#1/LOOP#0", {kCtl, 0x01}, {0, 0, 4}) + cells("CTL#1/PATH#0/LOOP#1", {0x08, 0x06}, {0, 0, 4})},
    {"current records, controller reads and Others are not charged", loopdiag::kTwoPathModel, "loopdiag",
     {{0, 0, 0, 0x12, {3, 3, 3, 3}, gen::kCurrent},
      {0, 0, 0, kCtl, {3, 3, 3, 3}, gen::kCurrent},
      {1, 1, 1, kCtl, {0, 9, 0, 9}},
      {1, 1, 1, 0x33, {0, 0, 0, 9}}},
     {}},
    {"one path: controller write errors reach the thirteen slots", loopdiag::kOnePathModel, "loopdiag2",
     {{1, 0, 1, kCtl, {2, 0, 0, 0}}},
     cells("CTL#1/PATH#0/LOOP#1", {kCtl, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, kWrite2, true)},
    {"one path: link errors at 0/5 and 0/8", loopdiag::kOnePathModel, "loopdiag2",
     {{0, 0, 0, 0x05, {0, 0, 4, 0}}, {0, 0, 0, 0x08, {0, 0, 1, 0}}},
     cells(k000, {0x05}, {0, 0, 5}, true) + cells(k000, {0x03}, {0, 0, 4}, true) +
         cells(k000, {0x08}, {0, 0, 1}, true)},
    {"one path: CRC errors at the ends of the loop", loopdiag::kOnePathModel, "loopdiag2",
     {{0, 0, 1, 0x0B, {1, 0, 0, 0}}, {0, 0, 1, 0x00, {0, 2, 0, 0}}},
     cells("CTL#0/PATH#0/LOOP#1", {0x00}, {0, 1, 0}, true) +
         cells("CTL#0/PATH#0/LOOP#1", {0x02, 0x04, 0x07, 0x0A, 0x09, 0x01, 0x03, 0x05, 0x08, 0x06}, {2, 1, 0}, true) +
         cells("CTL#0/PATH#0/LOOP#1", {0x0B}, {2, 0, 0}, true) + cells("CTL#0/PATH#0/LOOP#1", {kCtl}, {2, 1, 0}, true)},
    // Full 16-bit counters add up past 65535 in a score.
    {"one path: full counters at both ends of the loop", loopdiag::kOnePathModel, "loopdiag2",
     {{1, 0, 0, kCtl, {0xFFFF, 0, 0xFFFF, 0}}, {1, 0, 0, 0x0B, {0xFFFF, 0, 0, 0}}, {1, 0, 0, 0x00, {0, 0xFFFF, 0, 0}}},
     cells("CTL#1/PATH#0/LOOP#0", {kCtl}, {65535, 131070, 131070}, true) +
         cells("CTL#1/PATH#0/LOOP#0", {0x00}, {0, 131070, 0}, true) +
         cells("CTL#1/PATH#0/LOOP#0", {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A}, {65535, 131070, 0},
               true) +
         cells("CTL#1/PATH#0/LOOP#0", {0x0B}, {65535, 65535, 0}, true)},
};

TEST(LoopdiagWeighting, ChargesTable) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    test_support::TempDir dir;
    loop_test::put_dump(dir, "VRS0.DMP", loop_test::area_with(c.model, c.counts),
                        common::Storage::word_swapped);
    const test_support::RunResult result = loop_test::run(c.program, {"-a1"}, dir);
    // ASSERT ends the whole test here, so the output of a failed run is never parsed and later
    // cases do not run.
    ASSERT_EQ(result.status, 0);
    ASSERT_EQ(result.err, "");
    // Each table has one row for every position and one more for CTL.
    const loop_test::WeightingTables tables =
        loop_test::parse_weighting(result.out, static_cast<std::size_t>(c.model.positions) + 1);
    // Two controllers with two loops each make four tables per path: eight for the two-path model
    // and four for the one-path model.
    ASSERT_EQ(tables.size(), static_cast<std::size_t>(4 * c.model.paths));
    std::map<std::string, std::map<std::string, Scores>> expected;
    for (const Cell& cell : c.nonzero) expected[cell.table][cell.label] = cell.scores;
    for (const auto& [table, rows] : tables) {
      for (const auto& [label, scores] : rows) {
        // expected[table] creates an empty map for a table without cells, so all its rows are then
        // compared with zeros. The loops go over the printed rows, so a Cell takes part only if
        // its table and label are spelled exactly as printed.
        const auto wanted = expected[table].find(label);
        const Scores want = wanted == expected[table].end() ? Scores{} : wanted->second;
        EXPECT_EQ(scores, want) << table << " " << label << ": " << scores.read << " " << scores.write << " "
                                << scores.link;
      }
    }
  }
}

// The weighting walks each loop once from end to end, so every path's loop must hold each of
// its record positions exactly once, in the loop order of its HDU codes.
TEST(LoopdiagWeighting, LoopMapsOrderEveryPosition) {
  for (const loopdiag::Model* model : {&loopdiag::kTwoPathModel, &loopdiag::kOnePathModel}) {
    for (int path = 0; path < model->paths; ++path) {
      SCOPED_TRACE(std::string(model->program) + " path " + std::to_string(path));
      const loopdiag::LoopMap map(*model, path);
      const auto& list = model->hdu_list[static_cast<std::size_t>(path)];
      const auto& loop = model->loop_order[static_cast<std::size_t>(path)];
      std::vector<bool> met(static_cast<std::size_t>(map.positions()), false);
      for (int k = 0; k < map.positions(); ++k) {
        const int x = map.at_loop_place(k);
        ASSERT_GE(x, 0);
        ASSERT_LT(x, map.positions());
        EXPECT_FALSE(met[static_cast<std::size_t>(x)]) << "position " << x << " twice";
        met[static_cast<std::size_t>(x)] = true;
        EXPECT_EQ(list[static_cast<std::size_t>(x)], loop[static_cast<std::size_t>(k)]);
        EXPECT_EQ(map.loop_place_of(x), k);
      }
    }
  }
}

}  // namespace
