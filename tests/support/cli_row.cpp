/*
 * Carries out one table row from start to end: fills a fresh folder, runs the program there, then
 * compares standard output, standard error, status and the files left behind. Both streams go
 * through expect_printed, directly or by way of expect_golden.
 */
#include "tests/support/cli_row.hpp"

#include "tests/support/cp932.hpp"
#include "tests/support/expect_files.hpp"
#include "tests/support/file_size_limit.hpp"
#include "tests/support/golden.hpp"
#include "tests/support/run_program.hpp"

namespace test_support {

void expect_printed(const std::string& printed, const std::string& expected, Shown shown) {
  if (shown == Shown::bytes) {
    EXPECT_EQ(printed, expected);
    return;
  }
  const std::string printed_text = utf8_from_cp932(printed);
  const std::string expected_text = utf8_from_cp932(expected);
  EXPECT_EQ(printed_text, expected_text);
  // Checked only when the decoded texts agree, because two byte sequences can decode to one text;
  // differing texts have already failed above.
  if (printed_text == expected_text) {
    EXPECT_TRUE(printed == expected) << "the same text in other bytes";
  }
}

void run_row(const CliRow& row) {
  SCOPED_TRACE(row.name);
  TempDir dir;
  for (const auto& [name, bytes] : row.files) dir.write(name, bytes);
  if (row.prepare) row.prepare(dir);
  RunResult result;
  {
    // The limit covers just the child's run: it is lifted at the closing brace, before a golden
    // file may be rewritten.
    std::optional<FileSizeLimit> full_disk;
    if (row.file_size_limit > 0) full_disk.emplace(row.file_size_limit);
    result = run_program(program_path(row.program), row.args, dir.path(), row.stdin_text);
  }
  const std::string out = row.compared_out ? row.compared_out(result.out) : result.out;
  if (row.out_golden.empty()) {
    expect_printed(out, row.out, row.shown);
  } else {
    expect_golden(row.out_golden, out, row.shown);
  }
  expect_printed(result.err, row.err, row.shown);
  EXPECT_EQ(result.status, row.status);
  expect_files(dir, row.files_after, row.absent);
  if (row.names_after) {
    EXPECT_EQ(dir.names(), *row.names_after);
  }
}

void run_rows(const std::vector<CliRow>& rows) {
  for (const CliRow& row : rows) run_row(row);
}

void PrintTo(const CliRow& row, std::ostream* os) { *os << row.program << ": " << row.name; }

}  // namespace test_support
