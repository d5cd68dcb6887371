// Joining the numbered pieces of one dump into the whole dump file.
#pragma once

#include <string>

#include "common/output.hpp"

namespace packjoin {

// Appends the pieces prefix??.DMP of the current folder, in name order, to a new prefix.DMP.
// False after the message that stops the run; the joined file keeps what was appended so far.
bool join_pieces(const std::string& prefix, common::Output& out);

}  // namespace packjoin
