// The message listing files MSGCOM.TXT, C0-MSG.TXT and C1-MSG.TXT: one 80-character line per
// message record, ended by CR LF.
#pragma once

#include "dumpcarve/run_settings.hpp"

namespace dumpcarve {

// Writes the listing files in table order; an open error ends this step.
void write_message_files(Run& run);

}  // namespace dumpcarve
