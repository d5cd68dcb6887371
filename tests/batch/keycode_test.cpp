// keycode turns the first typed character into an exit code.
#include "batch/keycode.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/capture.hpp"
#include "tests/support/cli_row.hpp"
#include "tests/support/row_name.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

// keycode fed `typed`; the row is named by the values of the bytes typed.
test_support::CliRow key_row(const std::string& typed, int status) {
  // "7\n" is named "typed 55 10". The cast to unsigned char makes the byte 0xFF read 255 also
  // where char is signed, and empty input gets a word of its own.
  std::string name = "typed";
  for (const char c : typed) name += " " + std::to_string(static_cast<unsigned char>(c));
  if (typed.empty()) name += " nothing";
  return {.name = name, .program = "keycode", .args = {"x"}, .stdin_text = typed, .status = status};
}

// Digits give their value and letters of either case give 10 to 35, so b is 11 and z is 35. Only
// the first character counts: "42" gives 4. The punctuation rows are the direct neighbours of the
// three ranges, such as @ before A and [ after Z. Status 0 stands for the digit 0, for other
// characters and for no input alike.
const std::vector<test_support::CliRow> kRows = {
    key_row("7\n", 7),  key_row("0\n", 0), key_row("9", 9),    key_row("b\n", 11), key_row("B\n", 11), key_row("a", 10),
    key_row("A", 10),   key_row("z", 35),  key_row("Z\n", 35), key_row("!\n", 0),  key_row("\n", 0),   key_row("", 0),
    key_row("42\n", 4), key_row("y7", 34), key_row("@", 0),    key_row("[", 0),    key_row("`", 0),    key_row("{", 0),
    key_row("/", 0),    key_row(":", 0),   key_row("\xff", 0),
};

class Keycode : public test_support::CliRowTest {};
TEST_P(Keycode, Run) { test_support::run_row(GetParam()); }
INSTANTIATE_TEST_SUITE_P(FirstCharacter, Keycode, testing::ValuesIn(kRows), test_support::RowName{});

}  // namespace

// In-process callers hand keycode the input it reads.
TEST(KeycodeInProcess, ReadsTheInputItIsGiven) {
  test_support::TempDir dir;
  const common::Folder folder(dir.path());
  std::FILE* typed = std::tmpfile();
  ASSERT_NE(typed, nullptr);
  std::fputs("b\n", typed);
  // Going back to the start lets keycode read what was just written; C also requires a
  // repositioning or flush between writing a stream and reading it.
  std::rewind(typed);
  const std::string printed = test_support::capture([&](common::Output& out) {
    // Both output places hold the same captured stream, so the empty text expected at the end
    // covers the two of them.
    common::Streams io{typed, out, out};
    EXPECT_EQ(common::run_program(keycode::kProgram, {"keycode"}, io, folder), 11);
    // A null input has to act like an empty one and give 0.
    common::Streams no_input{nullptr, out, out};
    EXPECT_EQ(common::run_program(keycode::kProgram, {"keycode"}, no_input, folder), 0);
  });
  std::fclose(typed);
  EXPECT_EQ(printed, "");
}
