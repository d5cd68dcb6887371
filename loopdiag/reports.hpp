// The reports of a run: the counter listing, the weighting tables, the isolation, and the JSON
// document that holds all three.
#pragma once

#include "loopdiag/input_file.hpp"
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

// One JSON document: the counters, the scores (weigh_suspects first) and the suspects of the
// selected combinations, read from input.
void print_json_document(RunContext& run, const InputName& input);

}  // namespace loopdiag
