/*
 * Records the state of a folder tree and compares two such records, so that a test can show a
 * program left its input alone. Each entry is kept under its path relative to the folder, with its
 * type and, for files and links, a checksum. The comparison then reports what is gone, changed or
 * new.
 */
#include "tests/triage/folder_snapshot.hpp"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace triage_test {

namespace {

namespace fs = std::filesystem;

// FNV-1a over the bytes: any changed, added or removed byte changes it.
std::uint64_t checksum_bytes(std::istream& in) {
  std::uint64_t hash = 0xcbf29ce484222325ull;
  char buffer[1 << 16];
  // The last read usually falls short and fails, yet has delivered bytes, so gcount decides as
  // well: 70000 bytes come as 65536, then 4464, then 0, which ends the loop.
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    for (std::streamsize i = 0; i < in.gcount(); ++i) {
      hash ^= static_cast<unsigned char>(buffer[i]);
      hash *= 0x100000001b3ull;
    }
  }
  return hash;
}

}  // namespace

FolderSnapshot snapshot(const std::string& folder) {
  FolderSnapshot entries;
  std::error_code error;
  for (fs::recursive_directory_iterator it(folder, error), end; it != end; it.increment(error)) {
    const fs::path path = it->path();
    const std::string name = path.lexically_relative(folder).generic_string();
    // Looks at the link itself, not at its target, so a link is recorded by the path it holds.
    const fs::file_status status = fs::symlink_status(path);
    EntryState state{'?'};
    if (fs::is_symlink(status)) {
      state.type = 'l';
      std::istringstream target(fs::read_symlink(path).string());
      state.checksum = checksum_bytes(target);
    } else if (fs::is_directory(status)) {
      state.type = 'd';
    } else if (fs::is_regular_file(status)) {
      state.type = 'f';
      state.size = fs::file_size(path);
      std::ifstream in(path, std::ios::binary);
      state.checksum = checksum_bytes(in);
    }
    entries[name] = state;
  }
  return entries;
}

std::vector<std::string> differences(const FolderSnapshot& before, const FolderSnapshot& after,
                                     const std::string& allowed_new) {
  const auto allowed = [&](const std::string& name) {
    // The added "/" keeps a neighbour such as case42-triage-old from passing as part of
    // case42-triage.
    return !allowed_new.empty() && (name == allowed_new || name.rfind(allowed_new + "/", 0) == 0);
  };
  std::vector<std::string> lines;
  for (const auto& [name, state] : before) {
    const auto found = after.find(name);
    if (found == after.end()) {
      lines.push_back("gone: " + name);
    } else if (!(found->second == state)) {
      lines.push_back("changed: " + name);
    }
  }
  for (const auto& [name, state] : after) {
    if (!before.contains(name) && !allowed(name)) lines.push_back("new: " + name);
  }
  return lines;
}

}  // namespace triage_test
