// Joining the numbered pieces of one dump into the whole dump file.
#pragma once

#include <string>

#include "common/folder.hpp"
#include "common/output.hpp"

namespace packjoin {

// Appends the pieces prefix??.DMP of the folder, in name order, to a new prefix.DMP, put in
// place when the join ends. False after the message that stops the run: a join stopped by a
// piece keeps the pieces appended so far, one whose file could not be written puts nothing in
// place (an older prefix.DMP stays).
bool join_pieces(const common::Folder& folder, const std::string& prefix, common::Output& out);

}  // namespace packjoin
