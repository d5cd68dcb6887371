// The counter listing: both byte orders of the dumps, the section order and what is never shown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "loopdiag/error_area.hpp"
#include "tests/loopdiag/loop_fixture.hpp"

namespace {

using loop_test::kCtl;
using test_support::TempDir;

// The listing prints the first six bytes as hex digits, "01/04/16 07:34:35"; the last two do not
// appear in the printed time.
constexpr std::array<std::uint8_t, 8> kStamp = {0x01, 0x04, 0x16, 0x07, 0x34, 0x35, 0x00, 0x00};
const gen::LoopRecord kFirstCurrent{gen::kCurrent, 0, 0, 0};

// Each call writes its dump into a new folder, so two listings can be compared without either run
// seeing the other's file. The checks are EXPECT because ASSERT cannot be used in a function that
// returns a value. The name matters as much as the storage: the programs read "VRS" as big-endian,
// and "VRS0.DMP" or "VRS1.DMP" with the words reversed.
std::string listing(const std::string& program, const std::string& name, const gen::LoopArea& area,
                    common::Storage storage, std::vector<std::string> args) {
  TempDir dir;
  loop_test::put_dump(dir, name, area, storage);
  const test_support::RunResult result = loop_test::run(program, args, dir);
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.status, 0);
  return result.out;
}

// Compares whole lines, so an expected line must carry the trailing blanks that follow the last
// counter.
bool has_line(const std::string& text, const std::string& line) {
  for (const std::string& l : loop_test::lines_of(text)) {
    if (l == line) return true;
  }
  return false;
}

// The stamp goes into the second field of the current record, which is listed as "Clear time"; the
// first field stays zero and is listed as "Last update". The counters 5 and 2 sit in the first HDU
// block of the same record.
gen::LoopArea stamped_area() {
  gen::LoopArea area = loop_test::area_with(loopdiag::kTwoPathModel, {{0, 0, 0, 0x00, {5, 2, 0, 0}, gen::kCurrent}});
  area.stamp(kFirstCurrent, gen::kSecondStampField, kStamp);
  return area;
}

TEST(LoopdiagListing, WordReversedDumpStoresTheSameCounters) {
  const gen::LoopArea area = stamped_area();
  const gen::Bytes reversed = area.stored(common::Storage::word_swapped);
  const gen::Bytes plain = area.stored(common::Storage::big_endian);
  const std::size_t block = 16;  // first HDU block of the first record
  EXPECT_EQ(gen::Bytes(plain.begin() + block, plain.begin() + block + 4), (gen::Bytes{0x00, 0x05, 0x00, 0x02}));
  // Reversal turns round all four bytes of a 32-bit word, not each 16-bit counter by itself, so
  // the two counters change places as well.
  EXPECT_EQ(gen::Bytes(reversed.begin() + block, reversed.begin() + block + 4), (gen::Bytes{0x02, 0x00, 0x05, 0x00}));
  EXPECT_EQ(gen::Bytes(reversed.begin() + 8, reversed.begin() + 16),
            (gen::Bytes{0x07, 0x16, 0x04, 0x01, 0x00, 0x00, 0x35, 0x34}));

  const std::vector<std::string> args = {"-c2", "-C0", "-P0", "-L0"};
  const std::string from_vrs = listing("loopdiag", "VRS", area, common::Storage::big_endian, args);
  EXPECT_TRUE(has_line(from_vrs, "Clear time       : 01/04/16 07:34:35"));
  EXPECT_TRUE(has_line(from_vrs, "Last update      : 00/00/00 00:00:00"));
  EXPECT_TRUE(has_line(from_vrs, "HDU(0,0)             5               2               0               0    "));
  EXPECT_EQ(listing("loopdiag", "VRS0.DMP", area, common::Storage::word_swapped, args), from_vrs);
  const std::vector<std::string> one_path_args = {"-c2", "-C0", "-L0"};
  // loopdiag2 is run without -P and pads the drive number to two columns, hence "HDU(0, 0)" and a
  // separate expected line.
  const std::string one_path = listing("loopdiag2", "VRS1.DMP", area, common::Storage::word_swapped, one_path_args);
  EXPECT_TRUE(has_line(one_path, "HDU(0, 0)            5               2               0               0    "));
  EXPECT_EQ(one_path, listing("loopdiag2", "VRS", area, common::Storage::big_endian, one_path_args));

  // The controller's own image under a word-reversed name is read with its words reversed.
  const std::string unconverted = listing("loopdiag", "VRS0.DMP", area, common::Storage::big_endian, args);
  // The bytes 00 05 00 02 are taken as 02 00 05 00, which gives 0x0200 = 512 and 0x0500 = 1280. In
  // the stamp, 01 04 16 07 becomes 07 16 04 01 and 34 35 00 00 becomes 00 00 35 34, hence 07/16/04
  // 01:00:00.
  EXPECT_TRUE(has_line(unconverted, "HDU(0,0)           512            1280               0               0    "));
  EXPECT_TRUE(has_line(unconverted, "Clear time       : 07/16/04 01:00:00"));
}

TEST(LoopdiagListing, CountersAreUnsignedAndOthersIsListed) {
  // Read as signed 16-bit values, 0xFFFF and 0x8000 would come out as -1 and -32768. Both blocks
  // name gen::kCurrent because -c2 lists the current records.
  const gen::LoopArea area = loop_test::area_with(
      loopdiag::kTwoPathModel, {{0, 1, 1, 0x99, {0xFFFF, 0x8000, 1, 2}, gen::kCurrent},
                                {0, 1, 1, kCtl, {3, 4, 5, 0xFFFF}, gen::kCurrent}});
  const std::string out = listing("loopdiag", "VRS", area, common::Storage::big_endian, {"-c2", "-C0", "-P1", "-L1"});
  EXPECT_TRUE(has_line(out, "HDU(9,9)         65535           32768               1               2    "));
  EXPECT_TRUE(has_line(out, "CTL                  3               4               5           65535    "));
}

// Neither the evacuation record's second time stamp nor bytes 6 to 13 of a block are shown.
TEST(LoopdiagListing, UnusedBytesNeverAppear) {
  // No kind is given, so these counts land in an evacuation record.
  const gen::LoopArea clean = loop_test::area_with(loopdiag::kTwoPathModel, {{0, 0, 0, 0x02, {1, 2, 3, 4}}});
  gen::LoopArea filled = clean;
  for (int kind : {gen::kCurrent, gen::kEvacuation}) {
    const gen::LoopRecord record{kind, 0, 0, 0};
    // The current record is left out here because its second stamp is printed as "Clear time", and
    // filling it would change the listing.
    if (kind == gen::kEvacuation) {
      filled.stamp(record, gen::kSecondStampField, {0x99, 0x98, 0x97, 0x96, 0x95, 0x94, 0x93, 0x92});
    }
    for (int block = 0; block <= gen::kOthersBlock; ++block) filled.unused_block_bytes(record, block, 0x77);
  }
  for (const char* program : {"loopdiag", "loopdiag2"}) {
    SCOPED_TRACE(program);
    for (const char* type : {"-c1", "-a1", "-c0"}) {
      EXPECT_EQ(listing(program, "VRS", filled, common::Storage::big_endian, {type}),
                listing(program, "VRS", clean, common::Storage::big_endian, {type}));
    }
  }
}

std::vector<std::string> headings(const std::string& text) {
  std::vector<std::string> found;
  for (const std::string& line : loop_test::lines_of(text)) {
    // With position 0, rfind matches at the start of the line only. A heading with five "<", as
    // the weighting tables have, would be kept too, so the expected lists also prove that no such
    // table is mixed in.
    if (line.rfind("<<<<", 0) == 0) found.push_back(line);
  }
  return found;
}

TEST(LoopdiagListing, SectionOrder) {
  const gen::LoopArea area;
  // An area of zeros is enough, since the headings do not depend on the counters. For one loop the
  // current section comes before the evacuation section, and only then does the next loop follow.
  EXPECT_EQ(headings(listing("loopdiag", "VRS", area, common::Storage::big_endian, {"-c1", "-a1", "-C1", "-P0"})),
            (std::vector<std::string>{
                "<<<< Error current information[CTL1/Path0/Loop0] >>>>",
                "<<<< Error Evacuation information[CTL1/Path0/Loop0] >>>>",
                "<<<< Error current information[CTL1/Path0/Loop1] >>>>",
                "<<<< Error Evacuation information[CTL1/Path0/Loop1] >>>>",
            }));
  EXPECT_EQ(headings(listing("loopdiag", "VRS", area, common::Storage::big_endian, {"-c2", "-L1"})),
            (std::vector<std::string>{
                "<<<< Error current information[CTL0/Path0/Loop1] >>>>",
                "<<<< Error current information[CTL0/Path1/Loop1] >>>>",
                "<<<< Error current information[CTL1/Path0/Loop1] >>>>",
                "<<<< Error current information[CTL1/Path1/Loop1] >>>>",
            }));
  EXPECT_EQ(headings(listing("loopdiag2", "VRS", area, common::Storage::big_endian, {"-c2"})),
            (std::vector<std::string>{
                "<<<< Error current information[CTL0/Path0/Loop0] >>>>",
                "<<<< Error current information[CTL0/Path0/Loop1] >>>>",
                "<<<< Error current information[CTL1/Path0/Loop0] >>>>",
                "<<<< Error current information[CTL1/Path0/Loop1] >>>>",
            }));
}

// The one-path model never shows what path 1 or blocks 12 to 49 hold, in any report.
TEST(LoopdiagListing, OnePathModelIgnoresTheRestOfTheArea) {
  const gen::LoopArea clean;
  gen::LoopArea hidden;
  for (int kind : {gen::kCurrent, gen::kEvacuation}) {
    for (int ctl = 0; ctl < 2; ++ctl) {
      for (int loop = 0; loop < 2; ++loop) {
        for (int block = 0; block <= gen::kOthersBlock; ++block) hidden.counters({kind, ctl, 1, loop}, block, {7, 8, 9, 10});
        // On path 0, blocks 0 to 11 belong to the model's own drives, so they stay zero here, as
        // do the CTL and Others blocks.
        for (int block = 12; block < gen::kCtlBlock; ++block) hidden.counters({kind, ctl, 0, loop}, block, {7, 8, 9, 10});
        hidden.stamp({kind, ctl, 1, loop}, gen::kFirstStampField, kStamp);
      }
    }
  }
  for (const char* type : {"-c1", "-a1", "-c0"}) {
    SCOPED_TRACE(type);
    EXPECT_EQ(listing("loopdiag2", "VRS0.DMP", hidden, common::Storage::word_swapped, {type}),
              listing("loopdiag2", "VRS0.DMP", clean, common::Storage::word_swapped, {type}));
  }
}

}  // namespace
