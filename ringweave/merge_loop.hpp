// The merge of all inputs into one listing in power-on and time order.
#pragma once

#include <vector>

#include "ringweave/early_input.hpp"
#include "ringweave/listing_sink.hpp"
#include "ringweave/run_settings.hpp"

namespace ringweave {

// Hands the sink the inputs, every entry that the settings show with its body decoded into the
// sink's output, each rise of the power-on count and each input dropped, and then the end.
void run_merge(std::vector<EarlyTraceInput>& inputs, const RunSettings& settings, Console& console, ListingSink& sink);

}  // namespace ringweave
