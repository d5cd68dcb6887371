/*
 * Runs a table of texts through parse_auto_base and checks both the number read and how many
 * characters it took.
 */
#include <gtest/gtest.h>

#include "common/auto_number.hpp"

TEST(AutoNumber, ReadsEachBaseAndStopsAtTheFirstForeignCharacter) {
  struct Case {
    const char* text;
    // When false, a leading blank or sign ends the reading at once: "-3" gives 0 with 0 used,
    // while "  -0x10" with true takes 7.
    bool blanks_and_sign;
    std::uint64_t value;
    std::size_t used;
  } const cases[] = {
      {"12", false, 12, 2},           {"0x1f-", false, 0x1F, 4},     {"0X2", false, 2, 3},
      {"017", false, 15, 3},          {"09", false, 0, 1},           {"0", false, 0, 1},
      {"0xg", false, 0, 1},           {"-3", false, 0, 0},           {"", false, 0, 0},
      {"abc", false, 0, 0},           {"  -0x10", true, 0 - std::uint64_t{16}, 7},
      {"+5z", true, 5, 2},            {"99999999999999999999999", false, UINT64_MAX, 23},
  };
  for (const Case& c : cases) {
    const common::AutoNumber n = common::parse_auto_base(c.text, c.blanks_and_sign);
    EXPECT_EQ(n.value, c.value) << c.text;
    EXPECT_EQ(n.used, c.used) << c.text;
  }
}
