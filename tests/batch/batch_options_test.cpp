// --help and --version of the batch helpers: answered before anything is read, on standard
// output, with an exit status that no answer of theirs can be mistaken for when it fails.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "batch/hardflag.hpp"
#include "batch/keycode.hpp"
#include "tests/support/run_program.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

struct Row {
  const char* name;
  const common::Program& program;
  std::vector<std::string> args;
  std::string stdin_text;
  std::string out;
};

std::string version_of(const common::Program& program) {
  return std::string(program.name) + " (dumpsuite) " + std::string(common::suite_version()) + "\n";
}

const std::vector<Row> kRows = {
    {"hardflag help", hardflag::kProgram, {"--help"}, "", std::string(hardflag::kProgram.help)},
    {"hardflag version among other words", hardflag::kProgram, {"x", "--version"}, "", version_of(hardflag::kProgram)},
    // The key typed is not read: the status is that of the help, not of the key.
    {"keycode help", keycode::kProgram, {"--help"}, "7\n", std::string(keycode::kProgram.help)},
    {"keycode version", keycode::kProgram, {"--version"}, "z", version_of(keycode::kProgram)},
};

TEST(BatchOptions, HelpAndVersion) {
  test_support::TempDir dir;
  dir.write("S1HARD.00", std::string(10240, 'L'));
  dir.write("S1HARD.01", std::string(10240, 'L'));
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.name);
    const auto result =
        test_support::run_program(test_support::program_path(std::string(row.program.name)), row.args, dir.path(),
                                  row.stdin_text);
    EXPECT_EQ(result.out, row.out);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.status, 0);
  }
}

TEST(BatchOptions, AHelpThatCannotBeWrittenIsNoAnswer) {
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
