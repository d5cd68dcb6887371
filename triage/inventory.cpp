/*
 * Walks a dump folder through open descriptors and sorts its files into inputs and unrecognised
 * ones. take_inventory opens the folder and hands it to a Lister, which takes the entries in name
 * order, enters subfolders one level down and gives the name, size and first bytes of a regular
 * file to recognise. A file that cannot be opened or read becomes an unrecognised entry with the
 * system's message, and the walk goes on.
 */
#include "triage/inventory.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace triage {

namespace {

struct Entry {
  std::string name;
  struct stat status;
};

// The entries of an open folder, without "." and "..", in name order; symbolic links are
// followed for files and left alone for folders, so that the listing cannot loop.
bool list_folder(int folder, std::vector<Entry>& entries) {
  // closedir closes the descriptor it was given, so the stream gets a duplicate and the caller's
  // folder stays open for fstatat and openat. Both share one read position, so listing the same
  // descriptor again would start at its end.
  const int handle = dup(folder);
  if (handle < 0) return false;
  DIR* dir = fdopendir(handle);
  if (dir == nullptr) {
    close(handle);
    return false;
  }
  while (const dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    Entry e{name, {}};
    if (fstatat(folder, name.c_str(), &e.status, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (S_ISLNK(e.status.st_mode)) {
      struct stat target {};
      // A link to a regular file takes on the target's status, and so its size. A link to a folder
      // or to nothing keeps the link's own status, which makes list report it as not a regular
      // file.
      if (fstatat(folder, name.c_str(), &target, 0) == 0 && S_ISREG(target.st_mode)) e.status = target;
    }
    entries.push_back(std::move(e));
  }
  closedir(dir);
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
  return true;
}

bool read_head(int folder, const std::string& name, FileHead& head, std::string& error) {
  // Links are followed here because list_folder lets links to regular files through. O_NONBLOCK
  // keeps the open from hanging should the name have become a pipe since the listing.
  const int file = openat(folder, name.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (file < 0) {
    error = std::strerror(errno);
    return false;
  }
  head.bytes.resize(kHeadSize);
  std::size_t got = 0;
  // read may return less than asked, so this goes on until the head is full or the file ends; a
  // shorter file leaves head.bytes at its own length.
  while (got < kHeadSize) {
    const ssize_t n = read(file, head.bytes.data() + got, kHeadSize - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = std::strerror(errno);
      close(file);
      return false;
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  head.bytes.resize(got);
  close(file);
  return true;
}

class Lister {
 public:
  Lister(const std::vector<SkippedFolder>& skip, Inventory& inventory) : skip_(skip), inventory_(inventory) {}

  // The files of the folder at path prefix ("" or "sub/"); its subfolders too when descend.
  void list(int folder, const std::string& prefix, bool descend) {
    std::vector<Entry> entries;
    if (!list_folder(folder, entries)) return;
    for (const Entry& entry : entries) {
      const std::string path = prefix + entry.name;
      if (S_ISDIR(entry.status.st_mode)) {
        if (descend && !skipped(entry.status)) list_subfolder(folder, entry.name, path + "/");
      } else if (!S_ISREG(entry.status.st_mode)) {
        inventory_.unrecognised.push_back({path, "not a regular file", 0});
      } else {
        add_file(folder, entry, path);
      }
    }
  }

 private:
  bool skipped(const struct stat& status) const {
    // An inode number is unique only within its device, so both must match.
    return std::any_of(skip_.begin(), skip_.end(), [&](const SkippedFolder& s) {
      return s.device == status.st_dev && s.inode == status.st_ino;
    });
  }

  void list_subfolder(int folder, const std::string& name, const std::string& prefix) {
    const int sub = openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOFOLLOW);
    if (sub < 0) {
      inventory_.unrecognised.push_back({prefix, std::string("folder cannot be read: ") + std::strerror(errno), 0});
      return;
    }
    // With descend false, a folder found inside this one is passed over without an entry.
    list(sub, prefix, false);
    close(sub);
  }

  void add_file(int folder, const Entry& entry, const std::string& path) {
    const auto size = static_cast<std::uint64_t>(entry.status.st_size);
    FileHead head;
    head.size = size;
    std::string error;
    if (!read_head(folder, entry.name, head, error)) {
      inventory_.unrecognised.push_back({path, "cannot be read: " + error, size});
      return;
    }
    Recognition recognition = recognise(entry.name, head);
    if (recognition.recognised) {
      inventory_.inputs.push_back({path, std::move(*recognition.recognised), size});
    } else {
      inventory_.unrecognised.push_back({path, std::move(recognition.reason), size});
    }
  }

  const std::vector<SkippedFolder>& skip_;
  Inventory& inventory_;
};

}  // namespace

bool take_inventory(const std::string& folder, const std::vector<SkippedFolder>& skip, Inventory& inventory,
                    std::string& error) {
  const int handle = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (handle < 0) {
    error = folder + " : " + std::strerror(errno);
    return false;
  }
  // Cleared only once the folder is open, so a failed open leaves the caller's inventory as it
  // was.
  inventory = Inventory{};
  Lister(skip, inventory).list(handle, "", true);
  close(handle);
  return true;
}

}  // namespace triage
