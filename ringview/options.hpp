// The command line of ringview: option letters after "-", everything else a file name.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/output.hpp"
#include "ringview/settings.hpp"

namespace ringview {

// Prints the usage text with the program's invocation name.
void print_usage(common::Output& out, std::string_view program);

enum class OptionsOutcome { go_on, power_on_value_missing };

// Applies every argument that begins with "-" to settings, in order, printing a line for each
// unknown letter; the other arguments are collected into files. Stops at a -p without a value,
// after printing its error lines.
OptionsOutcome read_options(common::Output& out, std::span<const std::string> args, Settings& settings,
                            std::vector<std::string>& files);

}  // namespace ringview
