// keycode turns the first typed character into an exit code.
#include <gtest/gtest.h>

#include <string>
#include <vector>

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
