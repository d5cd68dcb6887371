// What ringweave writes in UTF-8: every text it holds converts exactly, and a whole listing in
// UTF-8 is the code page 932 listing converted, in standard output and in the -o file alike.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "common/code_table.hpp"
#include "common/encoding.hpp"
#include "ringweave/cache_functions.hpp"
#include "ringweave/error_catalogue.hpp"
#include "ringweave/ffc_tables.hpp"
#include "ringweave/job_tables.hpp"
#include "ringweave/obstacle_tables.hpp"
#include "ringweave/trace_kinds.hpp"
#include "ringweave/usage.hpp"
#include "tests/ringweave/early_fixture.hpp"
#include "tests/support/cp932.hpp"

namespace {

using namespace ringweave_test;

// Every text of the program's tables and catalogue, as the program holds it.
std::vector<std::string_view> every_text() {
  // The views own nothing and point into the program's own tables, so collecting them copies no
  // text. A table added to the program is checked only once it is added here too.
  std::vector<std::string_view> texts = {ringweave::kBanner, ringweave::kHelp};
  const auto add = [&](common::CodeTable table) {
    for (const common::CodeName& row : table) texts.push_back(row.text);
  };
  for (const ringweave::TraceKind& kind : ringweave::trace_kinds) texts.push_back(kind.label);
  add(ringweave::cache_function_names);
  // Wrapping each array in a CodeTable gives the elements of the braced list one common type,
  // which the loop needs.
  for (common::CodeTable table : {common::CodeTable(ringweave::job_kind_names), common::CodeTable(ringweave::job_state_names),
                                  common::CodeTable(ringweave::job_wait_bits), common::CodeTable(ringweave::cause1_bits),
                                  common::CodeTable(ringweave::cause2_names), common::CodeTable(ringweave::detail3_names),
                                  common::CodeTable(ringweave::detail2_bits)}) {
    add(table);
  }
  add(ringweave::ffc_event_names);
  for (const char* text : ringweave::ffc_completion_names) texts.push_back(text);
  for (const char* text : ringweave::ffc_status_names) texts.push_back(text);
  add(ringweave::obs_detector_names);
  add(ringweave::obs_part_names);
  for (const ringweave::ObsDetailTable& table : ringweave::early_obs_tables) add(table.details);
  for (std::uint32_t kind = 1; kind <= ringweave::kErrorKinds; ++kind) {
    for (std::uint32_t number = 0; number < ringweave::kErrorNumbers; ++number) {
      // Kinds count from 1 and include the last, numbers count from 0 and stop before the limit.
      // An empty text marks a code without a message and is left out.
      const std::string_view text = ringweave::early_error_text(kind, number);
      if (!text.empty()) texts.push_back(text);
    }
  }
  return texts;
}

TEST(Encoding, EveryTextConvertsToUtf8AndBackExactly) {
  std::size_t japanese = 0;
  for (const std::string_view text : every_text()) {
    const std::string utf8 = common::cp932_to_utf8(text);
    // These three bytes are U+FFFD, the replacement character, so finding them means that some
    // character had no conversion.
    EXPECT_EQ(utf8.find("\xEF\xBF\xBD"), std::string::npos) << utf8;
    EXPECT_EQ(test_support::cp932(utf8), text) << utf8;
    // ASCII keeps its length, while a two-byte kana or kanji takes three bytes in UTF-8, so a
    // changed size marks a Japanese text.
    if (utf8.size() != text.size()) ++japanese;
  }
  // The walk reaches the Japanese tables, not only the ASCII ones.
  EXPECT_GT(japanese, 400u);
}

// Runs ringweave in dir on every file the folder holds at that moment, with the options after the
// file names. A report written by an earlier run would therefore become an input of the next one.
test_support::RunResult run_ringweave(const test_support::TempDir& dir, std::vector<std::string> args, bool second,
                                      const std::string& environment = "") {
  std::vector<std::string> words = dir.names();
  words.insert(words.end(), args.begin(), args.end());
  if (second) words.push_back("-qz220");
  if (environment.empty()) return test_support::run_program(test_support::program_path("ringweave"), words, dir.path());
  // The shell sets the variable for this one run: $0 is the program path and "$@" passes the words
  // on unsplit. exec replaces the shell, so the status is the program's own. The environment text
  // goes into the script as it stands and must be a plain NAME=value.
  std::vector<std::string> shell = {"-c", environment + " exec \"$0\" \"$@\"", test_support::program_path("ringweave")};
  shell.insert(shell.end(), words.begin(), words.end());
  return test_support::run_program("/bin/sh", shell, dir.path());
}

TEST(Encoding, AUtf8ListingIsTheCodePage932ListingConverted) {
  for (bool second : {false, true}) {
    SCOPED_TRACE(second ? "second generation" : "first generation");
    test_support::TempDir dir;
    // Every decoded kind, with the Japanese texts of its tables.
    ASSERT_TRUE(write_sample_set(dir, second, 60, 5));
    const auto cp932 = run_ringweave(dir, {}, second);
    ASSERT_EQ(cp932.status, 0);
    // 0x83 is a common lead byte of katakana in code page 932. With a purely ASCII listing both
    // encodings would be equal and the comparisons below would prove nothing.
    ASSERT_NE(cp932.out.find("\x83"), std::string::npos) << "no Japanese text in the sample listing";
    const std::string utf8 = test_support::utf8_from_cp932(cp932.out);

    struct Form {
      const char* name;
      std::vector<std::string> args;
      std::string environment;
      std::string expected;
    };
    // The forms show the precedence: the option beats the variable, and an unknown name in the
    // variable falls back to code page 932 without a word on standard error.
    const std::vector<Form> forms = {
        {"--encoding=utf-8", {"--encoding=utf-8"}, "", utf8},
        {"--encoding=UTF8", {"--encoding=UTF8"}, "", utf8},
        {"DUMPSUITE_ENCODING=utf-8", {}, "DUMPSUITE_ENCODING=utf-8", utf8},
        {"--encoding=cp932 over DUMPSUITE_ENCODING=utf-8", {"--encoding=cp932"}, "DUMPSUITE_ENCODING=utf-8", cp932.out},
        {"DUMPSUITE_ENCODING=latin1 is no encoding", {}, "DUMPSUITE_ENCODING=latin1", cp932.out},
    };
    for (const Form& form : forms) {
      const auto result = run_ringweave(dir, form.args, second, form.environment);
      EXPECT_EQ(result.status, 0) << form.name;
      EXPECT_EQ(result.err, cp932.err) << form.name;
      // Comparing inside EXPECT_TRUE keeps a failure from printing two whole listings.
      EXPECT_TRUE(result.out == form.expected) << form.name;
    }
    // This run comes last because result.txt stays in the folder, where run_ringweave would pick
    // it up as an input file.
    std::vector<std::string> to_file = {"--encoding=utf-8", "-o", "result.txt"};
    const auto written = run_ringweave(dir, to_file, second);
    EXPECT_EQ(written.out, "");
    EXPECT_TRUE(dir.read("result.txt") == utf8) << "the -o file";
  }
}

// A bad encoding ends the run with status 0 and no listing, whereas a missing input file gives the
// usage text and status 1. The hcmd.00 row names a file that does not exist, yet only the option
// error is expected, so the options are judged before inputs are opened.
TEST(Encoding, AnUnknownEncodingIsAnOptionError) {
  const std::string error = "--encoding option error \n"
                            "    --encoding=utf-8|cp932  : write the result in UTF-8 or in code page 932.\n";
  const std::vector<test_support::CliRow> cases = {
      row("an unknown name", {}, {"--encoding=latin1", "-o", "result.txt"}, "", error, 0),
      row("no value", {}, {"hcmd.00", "--encoding"}, "", error, 0),
      row("an empty value", {}, {"--encoding="}, "", error, 0),
      // Only the whole word is the suite's option; this one is an unknown letter.
      row("a longer word", {}, {"--encodings=utf-8"}, kEnd, "Invalid option ---\n", 0),
      row("the option alone is no argument", {}, {"--encoding=utf-8"}, "", kUsage, 1),
  };
  test_support::run_rows(cases);
}

}  // namespace
