// What the status-file check tells per file, which hardflag's answer is built from.
#include "batch/status_flags.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/batch/status_file.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

using hardflag::FileState;
using test_support::TempDir;

using batch_test::status_file;

// What one file should report. In flags, index 0 stands for byte 9 and index 1 for byte 10, true
// when both records of the file carry L there. whole is false for a file shorter than its two
// records, and also for one that is missing or unreadable.
struct Expected {
  FileState state;
  std::array<bool, 2> flags;
  bool whole;
};

// setup fills an empty folder, then one check of that folder is compared with the two files'
// results and the joint answer.
struct Case {
  const char* name;
  std::function<void(const TempDir&)> setup;
  Expected block0;
  Expected block1;
  // True only when the same byte is flagged in both files, so it can be false while both states
  // are flagged.
  bool flag_set;
};

// Writes lower-case names, while the check is expected to report the upper-case ones; the cases
// that use it therefore also test that case is ignored.
void both(const TempDir& dir, const std::string& first, const std::string& second) {
  dir.write("s1hard.00", first);
  dir.write("s1hard.01", second);
}

const Expected kFlagged9{FileState::flagged, {true, false}, true};
const Expected kFlagged10{FileState::flagged, {false, true}, true};
const Expected kClear{FileState::clear, {false, false}, true};
// Missing and unreadable differ in the state alone: missing means no entry by that name,
// unreadable an entry that yields no data.
const Expected kMissing{FileState::missing, {false, false}, false};
const Expected kUnreadable{FileState::unreadable, {false, false}, false};

// Two cut sizes fix how length and flags relate. At 5125 bytes the second record has only its
// bytes 0 to 4, so the file is clear although the first record is flagged. At 5131 bytes the last
// index is 5130, which is byte 10 of the second record: both flag bytes are there, so the file is
// flagged and the answer is yes although whole is false.
const std::vector<Case> kCases = {
    {"byte 9 in all four records",
     [](const TempDir& dir) { both(dir, status_file("LL", "NN"), status_file("LL", "NL")); }, kFlagged9, kFlagged9,
     true},
    // Each file is flagged, but by a different byte: the answer is no.
    {"byte 9 in one file, byte 10 in the other",
     [](const TempDir& dir) { both(dir, status_file("LL", "NN"), status_file("NN", "LL")); }, kFlagged9, kFlagged10,
     false},
    {"one record without the flag",
     [](const TempDir& dir) { both(dir, status_file("LN", "NN"), status_file("LL", "NN")); }, kClear, kFlagged9, false},
    {"block 1 file missing",
     [](const TempDir& dir) { dir.write("S1HARD.00", status_file("LL", "LL")); },
     {FileState::flagged, {true, true}, true},
     kMissing,
     false},
    {"no file at all", [](const TempDir&) {}, kMissing, kMissing, false},
    {"a FIFO at a name",
     [](const TempDir& dir) {
       // Opening a FIFO for reading normally blocks until a writer comes, and none does here, so a
       // check that simply opened the name would hang the test.
       ASSERT_EQ(::mkfifo(dir.file("S1HARD.00").c_str(), 0644), 0);
       dir.write("S1HARD.01", status_file("LL", "NN"));
     },
     kUnreadable, kFlagged9, false},
    {"a folder at a name",
     [](const TempDir& dir) {
       dir.write("S1HARD.00", status_file("LL", "NN"));
       ASSERT_EQ(::mkdir(dir.file("s1hard.01").c_str(), 0755), 0);
     },
     kFlagged9, kUnreadable, false},
    {"a link that leads nowhere",
     [](const TempDir& dir) {
       // The entry exists though its target does not, so the expected state is unreadable, not
       // missing.
       ASSERT_EQ(::symlink("gone", dir.file("S1HARD.00").c_str()), 0);
       dir.write("S1HARD.01", status_file("LL", "NN"));
     },
     kUnreadable, kFlagged9, false},
    // An entry that exists but cannot be opened is not missing.
    {"a link that leads to itself",
     [](const TempDir& dir) {
       dir.write("S1HARD.00", status_file("LL", "NN"));
       ASSERT_EQ(::symlink("S1HARD.01", dir.file("S1HARD.01").c_str()), 0);
     },
     kFlagged9, kUnreadable, false},
    {"a link to the other file reads that file",
     [](const TempDir& dir) {
       dir.write("S1HARD.00", status_file("LL", "NN"));
       // A relative target is resolved from the link's own folder, so both names lead to the same
       // bytes and byte 9 counts for both files.
       ASSERT_EQ(::symlink("S1HARD.00", dir.file("S1HARD.01").c_str()), 0);
     },
     kFlagged9, kFlagged9, true},
    // The bytes a short file lacks count as not "L"; the padding of these files is "L".
    {"block 1 file ends before its second record",
     [](const TempDir& dir) { both(dir, status_file("LL", "LL"), status_file("LL", "LL", 5125)); },
     {FileState::flagged, {true, true}, true},
     {FileState::clear, {false, false}, false},
     false},
    {"block 1 file ends after the flag bytes of its second record",
     [](const TempDir& dir) { both(dir, status_file("LL", "NN"), status_file("LL", "NN", 5131)); },
     kFlagged9,
     {FileState::flagged, {true, false}, false},
     true},
    {"empty files",
     [](const TempDir& dir) { both(dir, "", ""); },
     {FileState::clear, {false, false}, false},
     {FileState::clear, {false, false}, false},
     false},
};

void expect_file(const hardflag::StatusFile& file, const char* name, const Expected& expected) {
  SCOPED_TRACE(name);
  // Compares the characters; EXPECT_EQ on two C strings would compare the pointers.
  EXPECT_STREQ(file.name, name);
  EXPECT_EQ(file.state, expected.state);
  EXPECT_EQ(file.flag_in_both_records, expected.flags);
  EXPECT_EQ(file.whole, expected.whole);
}

TEST(StatusFlags, EachFileIsFlaggedClearMissingOrUnreadable) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // A new folder for each case keeps the files of one from being found by the next.
    TempDir dir;
    // A failed ASSERT in a setup returns from that lambda only, so the expectations below still
    // run.
    c.setup(dir);
    const hardflag::FlagCheck check = hardflag::check_status_files(common::Folder(dir.path()));
    expect_file(check.files[0], "S1HARD.00", c.block0);
    expect_file(check.files[1], "S1HARD.01", c.block1);
    EXPECT_EQ(check.flag_set(), c.flag_set);
  }
}

}  // namespace
