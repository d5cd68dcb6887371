// The one-line notices for an archive, a member or a piece that packjoin passes over without
// stopping: "NAME : WHAT: WHY".
#pragma once

#include <string_view>

#include "common/output.hpp"

namespace packjoin {

enum class Why {
  not_regular_file,  // a link, folder, device, FIFO or socket where a file was wanted
  hard_link,         // a member that shares its data with another file
  in_the_way,        // the target folder holds something else under the member's name
  not_placed,        // the member could not be moved into the target folder
  archive_name,      // the member would replace an archive of this run
  unreadable,        // the archive cannot be opened
  no_staging,        // no private folder to unpack into can be made in the target folder
  archiver_stopped,  // the archiver ended by a signal: its last member may be cut short
  joined_file,       // a piece that is the joined file itself
};

// "NAME : WHAT: " and the text of why.
void pass_over(common::Output& out, std::string_view name, std::string_view what, Why why);

// "NAME : WHAT: differs only in letter case from TAKEN", for the spellings of a name that a
// file system ignoring letter case would not hold beside TAKEN.
void pass_over_case_twin(common::Output& out, std::string_view name, std::string_view what, std::string_view taken);

}  // namespace packjoin
