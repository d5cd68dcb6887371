// The private folder that one archive is unpacked into, inside the target folder. Nothing an
// archive holds reaches the target before packjoin has looked at it: only regular files come
// out, so a link an archive plants can never lead a later write outside the folder.
#pragma once

#include <string>
#include <vector>

#include "common/folder.hpp"
#include "common/output.hpp"

namespace packjoin {

class StagingFolder {
 public:
  // A fresh folder of a name no other entry has, open to its owner only.
  explicit StagingFolder(const common::Folder& target);
  // Removes the folder with everything left in it.
  ~StagingFolder();
  StagingFolder(const StagingFolder&) = delete;
  StagingFolder& operator=(const StagingFolder&) = delete;

  bool is_open() const { return folder_.is_open(); }
  const std::string& name() const { return name_; }
  const common::Folder& folder() const { return folder_; }

 private:
  const common::Folder& target_;
  std::string name_;
  common::Folder folder_;
};

// Where the members of one archive go, and who hears of those left out.
struct MoveOut {
  std::string archive;  // named in every notice
  // The archives of this run, when the target is the folder they lie in: no member replaces one.
  const std::vector<std::string>* archives;
  common::Output& out;
};

// Moves every regular file of the staging folder into the same place in the target folder,
// where it replaces an entry of the same name in any letter case (a link itself, never what it
// points to). Folders are made in the target as needed, and never entered through a link.
// Links, devices, FIFOs, sockets and hard links stay behind, each with a notice naming the
// archive and the member.
void move_out(const common::Folder& staging, const common::Folder& target, const MoveOut& job);

}  // namespace packjoin
