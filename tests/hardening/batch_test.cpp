// hardflag on damaged hardware-status files and keycode on odd keyboard input.
#include <gtest/gtest.h>

#include "tests/hardening/bad_input.hpp"

namespace hardening {
namespace {

// The tests build each status file from two such records, 10240 bytes in all.
constexpr std::uint64_t kRecordSize = 5120;
constexpr std::uint64_t kReadSize = 16;

TEST(BatchBadInput, HardflagOnDamagedStatusFiles) {
  std::string record(2 * kRecordSize, '\0');
  // Marks offsets 9 and 10 of both records (9, 10, 5129 and 5130), all within the first kReadSize
  // bytes of a record.
  record[9] = record[10] = record[kRecordSize + 9] = record[kRecordSize + 10] = 'L';
  const BadInput good{"intact status files", {{"S1HARD.00", record}, {"S1HARD.01", record}}, {}, "", ""};
  std::vector<BadInput> cases;
  for (const char* name : {"S1HARD.00", "S1HARD.01"}) {
    // The cut at 10 falls between the two marked bytes: offset 9 is kept and offset 10 is lost.
    // The last boundary, 5120 + 16 = 5136, ends what the program reads, so a cut at 5135 lacks one
    // byte of the second read.
    add_file_damages(cases, good, name, {10, kReadSize, kRecordSize, kRecordSize + kReadSize}, "");
  }
  BadInput lower{"lower-case names", {{"s1hard.00", record}, {"s1hard.01", record}}, {}, "", ""};
  cases.push_back(lower);
  cases.push_back(without(good, {"S1HARD.01"}, ""));
  BadInput folder = good;
  folder.name = "arguments that name other files";
  folder.args = {"../S1HARD.00", std::string(200, 'x')};
  cases.push_back(folder);
  for (const BadInput& bad : cases) expect_survives("hardflag", bad);
}

// hardflag never waits on a FIFO or a link at either name, and changes no file.
TEST(BatchBadInput, HardflagOnHostileEntries) {
  std::string record(2 * kRecordSize, '\0');
  record[9] = record[kRecordSize + 9] = 'L';
  const BadInput good{"intact status files", {{"S1HARD.00", record}, {"S1HARD.01", record}}, {}, "", ""};
  std::vector<BadInput> cases;
  // The other status file can serve as the link's target because both are made from the same
  // record.
  add_hostile_entries(cases, good, "S1HARD.00", "S1HARD.01", "", "");
  add_hostile_entries(cases, good, "S1HARD.01", "S1HARD.00", "", "");
  BadInput fifos{"a FIFO at both names", {}, {}, "", ""};
  for (const char* name : {"S1HARD.00", "s1hard.01"}) fifos.planted.push_back({name, Planted::Kind::fifo, ""});
  cases.push_back(fifos);
  for (const BadInput& bad : cases) expect_survives("hardflag", bad);
}

TEST(BatchBadInput, KeycodeOnOddInput) {
  // The NUL needs the count constructor, since a "\0" literal would convert to an empty string.
  const std::string typed[] = {"", "\n", std::string(1, '\0'), "\xFF", "\x80\n", std::string(200, 'z'), "$(ls)\n"};
  for (const std::string& input : typed) {
    BadInput bad{"typed " + std::to_string(input.size()) + " bytes", {}, {}, "", input};
    expect_survives("keycode", bad);
  }
}

}  // namespace
}  // namespace hardening
