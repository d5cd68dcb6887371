// What a folder holds, to prove that a run left it as it was: every entry at every depth with
// its type, size and a checksum of its bytes. It reads contents and never looks at permissions,
// so it holds for a run as root as well.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace triage_test {

struct EntryState {
  char type;  // 'f' file, 'd' folder, 'l' symbolic link, '?' other
  std::uint64_t size = 0;
  std::uint64_t checksum = 0;  // of a file's bytes, or of a link's target
  bool operator==(const EntryState&) const = default;
};

using FolderSnapshot = std::map<std::string, EntryState>;  // by path relative to the folder

FolderSnapshot snapshot(const std::string& folder);

// The differences between two snapshots, one line each ("changed: CACHE00.DMP", "new: x"),
// names under `allowed_new` (a path and everything below it) excepted; empty when they agree.
std::vector<std::string> differences(const FolderSnapshot& before, const FolderSnapshot& after,
                                     const std::string& allowed_new = "");

}  // namespace triage_test
