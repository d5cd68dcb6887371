// keycode turns the first typed character into an exit code.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "batch/keycode.hpp"
#include "tests/support/capture.hpp"
#include "tests/support/run_program.hpp"
#include "tests/support/temp_dir.hpp"

TEST(Keycode, FirstCharacterGivesTheExitCode) {
  const std::vector<std::pair<std::string, int>> cases = {
      {"7\n", 7},  {"0\n", 0},  {"9", 9},      {"b\n", 11}, {"B\n", 11}, {"a", 10}, {"A", 10},
      {"z", 35},   {"Z\n", 35}, {"!\n", 0},    {"\n", 0},   {"", 0},     {"42\n", 4}, {"y7", 34},
      {"@", 0},    {"[", 0},    {"`", 0},      {"{", 0},    {"/", 0},    {":", 0},  {"\xff", 0},
  };
  test_support::TempDir dir;
  for (const auto& [input, status] : cases) {
    SCOPED_TRACE("input \"" + input + "\"");
    const auto result = test_support::run_program(test_support::program_path("keycode"), {"x"}, dir.path(), input);
    EXPECT_EQ(result.status, status);
    EXPECT_EQ(result.out + result.err, "");
  }
}

// In-process callers hand keycode the input it reads.
TEST(Keycode, ReadsTheInputItIsGiven) {
  test_support::TempDir dir;
  const common::Folder folder(dir.path());
  std::FILE* typed = std::tmpfile();
  ASSERT_NE(typed, nullptr);
  std::fputs("b\n", typed);
  std::rewind(typed);
  const std::string printed = test_support::capture([&](common::Output& out) {
    common::Streams io{typed, out, out};
    EXPECT_EQ(common::run_program(keycode::kProgram, {"keycode"}, io, folder), 11);
    common::Streams no_input{nullptr, out, out};
    EXPECT_EQ(common::run_program(keycode::kProgram, {"keycode"}, no_input, folder), 0);
  });
  std::fclose(typed);
  EXPECT_EQ(printed, "");
}
