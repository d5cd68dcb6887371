// One triage from the command line to the written report.
#pragma once

#include <string>
#include <vector>

#include "common/output.hpp"
#include "common/program.hpp"

namespace triage {

// The words after the program name (main_entry has answered --help and --version); messages
// and progress go to err. Returns the exit status.
int run(const std::vector<std::string>& words, common::Output& err);

// The program's row: main_entry answers --help and --version; a failed standard output ends
// with status 3.
extern const common::Program kProgram;

}  // namespace triage
