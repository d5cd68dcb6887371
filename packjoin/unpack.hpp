// Unpacking the archives of the listing into the target folder, each through a staging
// folder of its own.
#pragma once

#include <string>
#include <vector>

#include "common/folder.hpp"
#include "common/program.hpp"
#include "packjoin/listing.hpp"

namespace packjoin {

struct UnpackJob {
  const common::Folder& working;  // where the archives lie
  const common::Folder& target;   // where their files go
  std::string shown_prefix;       // what the archiver's progress lines show for the target: "" or "day1/"
};

// Unpacks every archive in list order; an archive whose name differs from an earlier one only
// in letter case is passed over with a notice. False after "LHA not found".
bool unpack_all(const UnpackJob& job, const std::vector<ListedName>& archives, common::Streams& io);

}  // namespace packjoin
