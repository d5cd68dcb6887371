// The automatic trace split: TRAC0.DMP and TRAC1.DMP become FD-style trace block files.
#pragma once

#include "dumpcarve/run_settings.hpp"

namespace dumpcarve {

// Writes TRCbs.DMP (block b of source s) from each TRACs.DMP that opens. Errors with one block
// are reported and the split goes on; ends the run only when no source opens.
Step split_automatic_dumps(Run& run);

}  // namespace dumpcarve
