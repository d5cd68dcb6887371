// One whole run of ringview: options, inputs, merge.
#pragma once

#include <string_view>
#include <vector>

#include "common/output.hpp"

namespace ringview {

inline constexpr int kExitUsage = 1;

// args are the command-line words after the program name; returns the exit status.
int run(common::Output& out, std::string_view program, const std::vector<std::string_view>& args);

}  // namespace ringview
