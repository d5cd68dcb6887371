// The merge of all opened rings into one listing in power-on, time and total number order.
#pragma once

#include <vector>

#include "common/output.hpp"
#include "ringview/settings.hpp"
#include "ringview/trace_input.hpp"

namespace ringview {

inline constexpr int kExitSystemError = 13;

// Prints every entry of every input in merge order with its head line and decoded body;
// returns the exit status: 0 at the end of all rings, 13 when no input has an entry left
// that can be read.
int merge_inputs(common::Output& out, const Settings& settings, std::vector<TraceInput>& inputs);

}  // namespace ringview
