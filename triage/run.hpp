// One triage from the command line to the written report.
#pragma once

#include <string>
#include <vector>

#include "common/output.hpp"

namespace triage {

// The words after the program name; --help and --version print on out, messages and progress
// go to err. Returns the exit status.
int run(const std::vector<std::string>& words, common::Output& out, common::Output& err);

}  // namespace triage
