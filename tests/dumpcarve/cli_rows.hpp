// Table rows for running dumpcarve in a fresh folder and comparing everything it left behind.
#pragma once

#include <string>
#include <vector>

#include "tests/dumpcarve/fixtures.hpp"
#include "tests/support/cli_row.hpp"

namespace dumpcarve_test {

using test_support::run_rows;

// A run of dumpcarve over files with args: out is its whole standard output, expect the files
// it must leave with exactly those bytes, absent the names it must not make. dumpcarve ends
// with status 0 on every stop and prints nothing on stderr.
test_support::CliRow row(std::string name, Files files, std::vector<std::string> args, std::string out,
                         Files expect = {}, std::vector<std::string> absent = {});

std::string usage();

}  // namespace dumpcarve_test
