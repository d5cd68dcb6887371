// hardflag answers by exit code whether all four hardware-status records carry the flag.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/batch/status_file.hpp"
#include "tests/support/run_program.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

using batch_test::status_file;

struct Case {
  const char* name;
  std::vector<std::pair<std::string, std::string>> files;
  int status;
};

}  // namespace

TEST(Hardflag, ExitCodeTellsWhetherEveryRecordIsFlagged) {
  const std::vector<Case> cases = {
      {"byte 9 flagged everywhere", {{"s1hard.00", status_file("LL", "NN")}, {"s1hard.01", status_file("LL", "NN")}}, 1},
      {"byte 10 flagged everywhere, byte 9 in three records",
       {{"s1hard.00", status_file("LL", "LL")}, {"s1hard.01", status_file("NL", "LL")}}, 1},
      {"byte 9 in the first record of each file only",
       {{"s1hard.00", status_file("LN", "NN")}, {"s1hard.01", status_file("LN", "NN")}}, 0},
      {"the tests do not mix: 9 in some records, 10 in the others",
       {{"s1hard.00", status_file("LN", "NL")}, {"s1hard.01", status_file("LN", "NL")}}, 0},
      {"lower-case flag letters are not the flag",
       {{"s1hard.00", status_file("ll", "ll")}, {"s1hard.01", status_file("ll", "ll")}}, 0},
      {"the names the script uses, in upper case",
       {{"S1HARD.00", status_file("LL", "NN")}, {"S1HARD.01", status_file("LL", "NN")}}, 1},
      {"only the block 0 file", {{"s1hard.00", status_file("LL", "LL")}}, 0},
      {"only the block 1 file", {{"s1hard.01", status_file("LL", "LL")}}, 0},
      {"no file", {}, 0},
      // The padding of these short files is "L": the bytes the file lacks must still not count.
      {"block 1 file ends before its second record",
       {{"s1hard.00", status_file("LL", "LL")}, {"s1hard.01", status_file("LL", "LL", 5125)}}, 0},
      {"block 1 file ends inside byte 9 of its first record",
       {{"s1hard.00", status_file("LL", "LL")}, {"s1hard.01", std::string(9, 'L')}}, 0},
      {"empty files", {{"s1hard.00", ""}, {"s1hard.01", ""}}, 0},
      {"all 0xFF", {{"s1hard.00", std::string(10240, '\xff')}, {"s1hard.01", std::string(10240, '\xff')}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test_support::TempDir dir;
    for (const auto& [name, bytes] : c.files) dir.write(name, bytes);
    const auto result = test_support::run_program(test_support::program_path("hardflag"), {"ignored"}, dir.path());
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.out + result.err, "");
  }
}
