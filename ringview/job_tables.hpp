// The code tables that name the fields of a job trace entry.
#pragma once

#include "common/code_table.hpp"

namespace ringview::job {

extern const common::CodeTable job_types;          // byte 20, exact
extern const common::CodeTable job_states;         // byte 22, exact
extern const common::CodeTable awaited_events;     // byte 28, bits
extern const common::CodeTable first_causes;       // byte 24, bits
extern const common::CodeTable second_causes;      // byte 25, exact
extern const common::CodeTable released_resources; // field 26 after cause 3, exact
extern const common::CodeTable completed_events;   // field 26 after cause 2, bits

}  // namespace ringview::job
