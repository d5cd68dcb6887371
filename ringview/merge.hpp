// The merge of all opened rings into one stream in power-on, time and total number order.
#pragma once

#include <vector>

#include "ringview/listing_sink.hpp"
#include "ringview/settings.hpp"
#include "ringview/trace_input.hpp"

namespace ringview {

inline constexpr int kExitSystemError = 13;

// Hands every entry of every input to the sink in merge order, after the power-on filter and
// then the kind and time filters, with the power-on starts and the inputs that fail to read;
// returns the exit status: 0 at the end of all rings, 13 when no input has an entry left that
// can be read.
int merge_inputs(ListingSink& sink, const Settings& settings, std::vector<TraceInput>& inputs);

}  // namespace ringview
