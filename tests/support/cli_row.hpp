// One command line of a program, run as the engineer runs it in a fresh working folder, with
// everything it must print and leave behind: the row of every command-line test table.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/temp_dir.hpp"

namespace test_support {

// Files of a working folder: name, exact bytes.
using Files = std::vector<std::pair<std::string, std::string>>;

// How a failure shows what was printed: as bytes, or read as code page 932 so that Japanese
// text shows as text.
enum class Shown { bytes, cp932 };

struct CliRow {
  std::string name;     // what the row is about; also its test name
  std::string program;  // a program of the build's bin folder
  Files files = {};     // the working folder before the run
  // What Files cannot hold, made after them: folders, FIFOs, links, generated dumps.
  std::function<void(const TempDir&)> prepare = nullptr;
  std::vector<std::string> args = {};  // the words after the program name
  std::string stdin_text = {};
  std::uint64_t file_size_limit = 0;  // a full disk past this many bytes a file (file_size_limit.hpp); 0: none
  std::string out = {};  // standard output, exactly
  // In place of out, when set: the golden file that holds standard output (tests/support/golden.hpp).
  std::string out_golden = {};
  std::string err = {};  // standard error, exactly
  int status = 0;
  Files files_after = {};                // files that must then hold exactly these bytes
  std::vector<std::string> absent = {};  // names that must not exist then
  std::optional<std::vector<std::string>> names_after = std::nullopt;  // when set: every name then, sorted
  Shown shown = Shown::bytes;
  // The part of standard output the row compares (all of it when null), for programs whose
  // output carries lines of another program.
  std::string (*compared_out)(const std::string& out) = nullptr;
};

// Expects the bytes printed to be the bytes expected, showing them as `shown` says.
void expect_printed(const std::string& printed, const std::string& expected, Shown shown);

// Runs the row and checks everything it expects, naming the row in every failure.
void run_row(const CliRow& row);

// Runs each row of a table that lives inside one test.
void run_rows(const std::vector<CliRow>& rows);

// So that GoogleTest names a failing row by its name instead of its bytes.
void PrintTo(const CliRow& row, std::ostream* os);

// The fixture of a table of rows:
//   class Rows : public test_support::CliRowTest {};
//   TEST_P(Rows, Run) { test_support::run_row(GetParam()); }
//   INSTANTIATE_TEST_SUITE_P(Program, Rows, testing::ValuesIn(kRows), test_support::RowName{});
using CliRowTest = testing::TestWithParam<CliRow>;

}  // namespace test_support
