// --help and --version of the batch helpers: answered before anything is read, on standard
// output, with an exit status that no answer of theirs can be mistaken for when it fails.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "batch/hardflag.hpp"
#include "batch/keycode.hpp"
#include "tests/support/cli_row.hpp"
#include "tests/support/row_name.hpp"
#include "tests/support/run_program.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

std::string version_of(const common::Program& program) {
  return std::string(program.name) + " (dumpsuite) " + std::string(common::suite_version()) + "\n";
}

// Both status files flagged: an answer of 1 would show that hardflag looked at them.
const test_support::Files kFlagged = {{"S1HARD.00", std::string(10240, 'L')}, {"S1HARD.01", std::string(10240, 'L')}};

const std::vector<test_support::CliRow> kRows = {
    {.name = "hardflag help",
     .program = "hardflag",
     .files = kFlagged,
     .args = {"--help"},
     .out = std::string(hardflag::kProgram.help)},
    {.name = "hardflag version among other words",
     .program = "hardflag",
     .files = kFlagged,
     .args = {"x", "--version"},
     .out = version_of(hardflag::kProgram)},
    // The key typed is not read: the status is that of the help, not of the key.
    {.name = "keycode help",
     .program = "keycode",
     .args = {"--help"},
     .stdin_text = "7\n",
     .out = std::string(keycode::kProgram.help)},
    {.name = "keycode version",
     .program = "keycode",
     .args = {"--version"},
     .stdin_text = "z",
     .out = version_of(keycode::kProgram)},
};

class BatchOptions : public test_support::CliRowTest {};
TEST_P(BatchOptions, Run) { test_support::run_row(GetParam()); }
INSTANTIATE_TEST_SUITE_P(HelpAndVersion, BatchOptions, testing::ValuesIn(kRows), test_support::RowName{});

TEST(BatchOutput, AHelpThatCannotBeWrittenIsNoAnswer) {
  for (const char* program : {"hardflag", "keycode"}) {
    SCOPED_TRACE(program);
    test_support::TempDir dir;
    const auto result = test_support::run_program(
        "/bin/sh", {"-c", "exec \"$0\" --help > /dev/full", test_support::program_path(program)}, dir.path());
    EXPECT_EQ(result.err, "standard output : write error\n");
    EXPECT_EQ(result.status, 255);
  }
}

}  // namespace
