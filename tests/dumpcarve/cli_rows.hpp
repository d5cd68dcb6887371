// Table rows for running dumpcarve in a fresh folder and comparing everything it left behind.
#pragma once

#include <string>
#include <vector>

#include "tests/dumpcarve/fixtures.hpp"

namespace dumpcarve_test {

struct Row {
  const char* name;
  Files files;                      // the folder before the run
  std::vector<std::string> args;
  std::string out;                  // standard output, exactly
  Files expect = {};                // files and their exact contents after the run
  std::vector<std::string> absent = {};
};

// Runs each row; dumpcarve ends with status 0 on every stop and prints nothing on stderr.
void run_rows(const std::vector<Row>& rows);

std::string usage();

}  // namespace dumpcarve_test
