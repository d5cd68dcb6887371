// The merge of all inputs into one listing in power-on and time order.
#pragma once

#include <vector>

#include "ringweave/early_input.hpp"
#include "ringweave/run_settings.hpp"

namespace ringweave {

// Writes the "Input file(s)" line when there are inputs, every entry that the settings show
// with its head line and decoded body, and the end line.
void run_merge(std::vector<EarlyTraceInput>& inputs, const RunSettings& settings, Console& console);

}  // namespace ringweave
