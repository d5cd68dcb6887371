// The inventory of a dump folder: every file of the folder and of its subfolders one level down,
// recognised or listed as not recognised. Nothing in the folder is written.
#pragma once

#include <cstdint>
#include <string>
#include <sys/types.h>
#include <vector>

#include "triage/recognition.hpp"

namespace triage {

struct InputFile {
  std::string path;  // relative to the dump folder: "CACHE00.DMP", "day1/TRAC0.DMP"
  Recognised what;
  std::uint64_t size = 0;
};

struct UnrecognisedFile {
  std::string path;
  std::string reason;
  std::uint64_t size = 0;
};

struct Inventory {
  std::vector<InputFile> inputs;  // in path order
  std::vector<UnrecognisedFile> unrecognised;
};

// A folder the inventory passes over, named by device and inode: the report folder, when it
// lies inside the dump folder.
struct SkippedFolder {
  dev_t device;
  ino_t inode;
};

// Lists the folder (an error when it cannot be listed: the message in error, nothing returned).
// Only regular files are opened, and only to read their first bytes.
bool take_inventory(const std::string& folder, const std::vector<SkippedFolder>& skip, Inventory& inventory,
                    std::string& error);

}  // namespace triage
