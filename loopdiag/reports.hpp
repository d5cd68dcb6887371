// The three reports of a run: the counter listing, the weighting tables and the isolation.
#pragma once

#include "loopdiag/run_context.hpp"

namespace loopdiag {

// Listing of the selected combinations: each current section, followed by its evacuation
// section when with_evacuation.
void print_error_information(const RunContext& run, bool with_evacuation);

// Charges every error of the evacuation records to the parts its transfer passed, for every
// combination whatever the selectors.
void weigh_suspects(RunContext& run);

// The "Dignity attachment result" table of each selected combination.
void print_weighting(const RunContext& run);

// The parts most likely at fault, for each selected combination.
void isolate_failing_part(RunContext& run);

}  // namespace loopdiag
