#include "common/folder.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string_view>

#include "common/ascii_case.hpp"
#include "common/dump_names.hpp"

namespace common {

namespace {

constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;

bool entry_exists(int folder_fd, const std::string& path) {
  struct stat info;
  return ::fstatat(folder_fd, path.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0;
}

// Calls visit with the name of every entry of the folder at path (relative to folder_fd) but
// "." and "..". The entries are read straight into a buffer on the stack: a folder is listed
// whenever a name misses, so the listing costs only its open, its reads and its close.
template <typename Visit>
void for_each_entry(int folder_fd, const std::string& path, Visit visit) {
  const int fd = ::openat(folder_fd, path.c_str(), kFolderFlags);
  if (fd < 0) return;
  alignas(dirent64) char entries[16384];
  for (ssize_t got; (got = ::getdents64(fd, entries, sizeof entries)) > 0;) {
    for (ssize_t at = 0; at < got;) {
      const auto* entry = reinterpret_cast<const dirent64*>(entries + at);
      const std::string_view name = entry->d_name;
      if (name != "." && name != "..") visit(name);
      at += entry->d_reclen;
    }
  }
  ::close(fd);
}

// Whether names holds name in some letter case.
bool holds_in_any_case(const std::vector<std::string>& names, const std::string& name) {
  return std::any_of(names.begin(), names.end(), [&](const std::string& held) { return equal_ignoring_case(held, name); });
}

}  // namespace

PathParts split_path(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {".", path};
  // "a/b/c" gives "a/b" and "c"; "/c" gives "/" and "c", since an empty folder part could not be
  // opened; "a/" gives an empty name.
  return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

Folder Folder::current() { return Folder(std::string(".")); }

Folder::Folder(const std::string& path) : fd_(::open(path.c_str(), kFolderFlags)) {}

// The source is left at -1 so that its destructor does not close the descriptor now owned here.
Folder::Folder(Folder&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }

Folder& Folder::operator=(Folder&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

Folder::~Folder() {
  if (fd_ >= 0) ::close(fd_);
}

Folder Folder::open_folder(const std::string& path) const { return Folder(::openat(fd_, path.c_str(), kFolderFlags)); }

Folder Folder::open_subfolder(const std::string& name) const {
  return Folder(::openat(fd_, name.c_str(), kFolderFlags | O_NOFOLLOW));
}

// The entry that find_case_insensitive names for path, and what stands there.
struct Folder::Lookup {
  std::string path;
  bool exists = false;
  bool is_folder = false;
};

Folder::Lookup Folder::look_up(const std::string& path, KnownEntries* known) const {
  struct stat info;
  const auto stat_of = [&](std::string name) {
    Lookup found{std::move(name)};
    found.exists = ::fstatat(fd_, found.path.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0;
    found.is_folder = found.exists && S_ISDIR(info.st_mode);
    return found;
  };
  if (path.empty()) return {path};
  const bool bare = path.find('/') == std::string::npos && path != "." && path != "..";
  const bool listed = known != nullptr && known->listed_;
  // A name the run's folder holds in no letter case is free: only the outputs of the run
  // change that folder, and they are known.
  if (bare && listed && !holds_in_any_case(known->names_, path)) return {path};
  Lookup as_given = stat_of(path);
  if (as_given.exists) return as_given;
  const PathParts parts = split_path(path);
  if (parts.name.empty() || parts.name == "." || parts.name == "..") return as_given;

  if (known != nullptr && bare) {
    if (!listed) known->names_ = entry_names();
    known->listed_ = true;
    // The names are in name order: the first twin still in the folder is the one.
    for (const std::string& twin : known->names_) {
      if (twin == path || !equal_ignoring_case(twin, path)) continue;
      Lookup found = stat_of(twin);
      if (found.exists) return found;
    }
    return as_given;
  }

  // One pass over the folder, keeping the first match in name order.
  std::string best;
  for_each_entry(fd_, parts.folder, [&](std::string_view candidate) {
    if (equal_ignoring_case(candidate, parts.name) && (best.empty() || candidate < best)) best = candidate;
  });
  if (best.empty()) return as_given;
  return stat_of(path.find('/') == std::string::npos ? best : (parts.folder == "/" ? "/" : parts.folder + "/") + best);
}

std::string Folder::find_case_insensitive(const std::string& path, KnownEntries* known) const {
  return look_up(path, known).path;
}

std::FILE* Folder::open_input(const std::string& path, bool* not_regular, KnownEntries* known) const {
  if (not_regular != nullptr) *not_regular = false;
  // O_NONBLOCK: a FIFO at the name must not hold the engineer's run in open().
  constexpr int kInputFlags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  // The name as given first: only when nothing can be reached under it is another letter case
  // looked for (a dangling link at the name keeps the name, as find_case_insensitive does).
  int fd = ::openat(fd_, path.c_str(), kInputFlags);
  if (fd < 0 && errno == ENOENT) {
    const std::string found = find_case_insensitive(path, known);
    if (found != path) {
      fd = ::openat(fd_, found.c_str(), kInputFlags);
    } else {
      errno = ENOENT;
    }
  }
  if (fd < 0) return nullptr;
  struct stat info;
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    if (not_regular != nullptr) *not_regular = true;
    ::close(fd);
    errno = EINVAL;
    return nullptr;
  }
  // O_NONBLOCK stays: it changes nothing for the reads of a regular file.
  std::FILE* file = ::fdopen(fd, "rb");
  if (file == nullptr) ::close(fd);
  return file;
}

bool Folder::passes_a_link(const std::string& path) const {
  // Starting at 1 skips the leading "/" of an absolute path. For "a/b/c" the prefixes "a" and
  // "a/b" are tested, the last component never.
  for (std::size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
    struct stat info;
    const std::string on_the_way = path.substr(0, slash);
    if (::fstatat(fd_, on_the_way.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(info.st_mode)) return true;
  }
  return false;
}

OutputFile Folder::create_output(const std::string& path, OutputRole role, KnownEntries* known) const {
  if (passes_a_link(path)) return {};
  const Lookup found = look_up(path, known);
  if (role == OutputRole::derived && (is_dump_name(path) || is_dump_name(found.path))) return {};
  if (found.is_folder) return {};

  const PathParts parts = split_path(found.path);
  // A bare name's folder is this one: a second handle on it costs no walk of a path.
  const int folder_fd = found.path.find('/') == std::string::npos
                            ? ::fcntl(fd_, F_DUPFD_CLOEXEC, 0)
                            : ::openat(fd_, parts.folder.c_str(), kFolderFlags);
  if (folder_fd < 0) return {};

  // An unnamed file vanishes by itself if the run is killed; a named one is the fallback for
  // file systems without them.
  std::string temp_name;
  int fd = ::openat(folder_fd, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
  for (unsigned attempt = 0; fd < 0 && attempt < 100; ++attempt) {
    temp_name = "." + parts.name + ".part" + std::to_string(::getpid()) + "-" + std::to_string(attempt);
    fd = ::openat(folder_fd, temp_name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    ::close(folder_fd);
    return {};
  }
  std::FILE* file = ::fdopen(fd, "wb");
  if (file == nullptr) {
    ::close(fd);
    if (!temp_name.empty()) ::unlinkat(folder_fd, temp_name.c_str(), 0);
    ::close(folder_fd);
    return {};
  }
  if (known != nullptr && known->listed_ && found.path == parts.name) {
    const auto place = std::lower_bound(known->names_.begin(), known->names_.end(), parts.name);
    if (place == known->names_.end() || *place != parts.name) known->names_.insert(place, parts.name);
  }
  return OutputFile(folder_fd, parts.name, file, temp_name, found.exists);
}

bool Folder::is_regular_file(const std::string& path) const {
  struct stat info;
  return ::fstatat(fd_, path.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode);
}

bool Folder::exists(const std::string& path) const { return entry_exists(fd_, path); }

std::vector<std::string> Folder::entry_names(const std::string& path) const {
  std::vector<std::string> names;
  for_each_entry(fd_, path, [&](std::string_view name) { names.emplace_back(name); });
  std::sort(names.begin(), names.end());
  return names;
}

bool Folder::make_folder(const std::string& path) const {
  if (::mkdirat(fd_, path.c_str(), 0777) == 0) return true;
  struct stat info;
  // EEXIST also comes back for a file or link at the name, so the type is checked; errno is read
  // before fstatat can overwrite it.
  return errno == EEXIST && ::fstatat(fd_, path.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace common
