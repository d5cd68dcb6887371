// One run of dumpcarve, from the command line to the last listing file.
#pragma once

#include <string>
#include <vector>

#include "common/output.hpp"

namespace dumpcarve {

// Runs the steps in order and returns the exit code: 0 on every stop.
int run_dumpcarve(const std::vector<std::string>& args, common::Output& out);

}  // namespace dumpcarve
