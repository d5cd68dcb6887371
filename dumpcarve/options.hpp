// The option scan of dumpcarve.
#pragma once

#include <string>
#include <vector>

#include "dumpcarve/run_settings.hpp"

namespace dumpcarve {

void print_usage(common::Output& out);

// Scans the option words left to right, running the automatic trace split where -z stands.
// Ends the run after the usage text or when the split finds no source.
Step scan_options(Run& run, const std::vector<std::string>& args);

}  // namespace dumpcarve
