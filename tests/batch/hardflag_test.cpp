// hardflag answers by exit code whether all four hardware-status records carry the flag.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/batch/status_file.hpp"
#include "tests/support/cli_row.hpp"
#include "tests/support/row_name.hpp"

namespace {

using batch_test::status_file;
using test_support::CliRow;

// hardflag in a folder of these files; it prints nothing, whatever its arguments.
CliRow flag_row(const char* name, test_support::Files files, int status) {
  // Status 1 is yes and 0 is no. A missing or cut file also gives 0, so these rows cannot tell
  // such a file from one without the flag.
  return {.name = name, .program = "hardflag", .files = std::move(files), .args = {"ignored"}, .status = status};
}

// The first status_file argument sets byte 9 of records 0 and 1, the second sets byte 10 of the
// same records. One of the two bytes has to be L in all four records. In the second row byte 9
// reads L, L, N, L but byte 10 is L four times, giving 1; in the fourth row every record has one
// flag, yet neither byte has four, giving 0. In the file cut to 5125 bytes, byte 9 of the second
// record would lie at 5129, past the end; a file of nine bytes ends at index 8.
const std::vector<CliRow> kRows = {
    flag_row("byte 9 flagged everywhere",
             {{"s1hard.00", status_file("LL", "NN")}, {"s1hard.01", status_file("LL", "NN")}}, 1),
    flag_row("byte 10 flagged everywhere, byte 9 in three records",
             {{"s1hard.00", status_file("LL", "LL")}, {"s1hard.01", status_file("NL", "LL")}}, 1),
    flag_row("byte 9 in the first record of each file only",
             {{"s1hard.00", status_file("LN", "NN")}, {"s1hard.01", status_file("LN", "NN")}}, 0),
    flag_row("the tests do not mix: 9 in some records, 10 in the others",
             {{"s1hard.00", status_file("LN", "NL")}, {"s1hard.01", status_file("LN", "NL")}}, 0),
    flag_row("lower-case flag letters are not the flag",
             {{"s1hard.00", status_file("ll", "ll")}, {"s1hard.01", status_file("ll", "ll")}}, 0),
    flag_row("the names the script uses, in upper case",
             {{"S1HARD.00", status_file("LL", "NN")}, {"S1HARD.01", status_file("LL", "NN")}}, 1),
    flag_row("only the block 0 file", {{"s1hard.00", status_file("LL", "LL")}}, 0),
    flag_row("only the block 1 file", {{"s1hard.01", status_file("LL", "LL")}}, 0),
    flag_row("no file", {}, 0),
    // The padding of these short files is "L": the bytes the file lacks must still not count.
    flag_row("block 1 file ends before its second record",
             {{"s1hard.00", status_file("LL", "LL")}, {"s1hard.01", status_file("LL", "LL", 5125)}}, 0),
    flag_row("block 1 file ends inside byte 9 of its first record",
             {{"s1hard.00", status_file("LL", "LL")}, {"s1hard.01", std::string(9, 'L')}}, 0),
    flag_row("empty files", {{"s1hard.00", ""}, {"s1hard.01", ""}}, 0),
    flag_row("all 0xFF", {{"s1hard.00", std::string(10240, '\xff')}, {"s1hard.01", std::string(10240, '\xff')}}, 0),
};

class Hardflag : public test_support::CliRowTest {};
TEST_P(Hardflag, Run) { test_support::run_row(GetParam()); }
// RowName supplies the last part of each test's name, and googletest needs those parts to differ
// within the suite.
INSTANTIATE_TEST_SUITE_P(ExitCode, Hardflag, testing::ValuesIn(kRows), test_support::RowName{});

}  // namespace
