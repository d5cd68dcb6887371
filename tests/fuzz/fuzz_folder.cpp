#include "tests/fuzz/fuzz_folder.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace fuzz {

namespace {

std::filesystem::path private_folder;

void remove_private_folder() {
  std::error_code ignored;
  if (!private_folder.empty()) std::filesystem::remove_all(private_folder, ignored);
}

// The private folder, as the programs take it.
const common::Folder& folder() {
  static const common::Folder working(private_folder.string());
  if (!working.is_open()) std::abort();
  return working;
}

// A name written for an input, its file kept open for the next input that writes the same
// name: rewriting a file in place costs a fraction of making and removing one. An entry
// outlives its file and is taken by the next new name, keeping the room of its name and bytes:
// an input that allocates more than it frees is run a second time to look for a leak.
struct InputFile {
  std::string name;
  int fd = -1;  // -1 while no file of this name is in the folder
  ino_t inode = 0;
  bool written = false;  // for the current input
  bool seen = false;     // still in the folder, unchanged, after the run
  // What the file holds when write_file alone wrote it: the same bytes again need no write.
  bool contents_known = false;
  std::vector<std::uint8_t> contents;

  bool in_folder() const { return fd >= 0; }
  void forget() {
    ::close(fd);
    fd = -1;
    written = seen = contents_known = false;
  }
};

std::vector<InputFile> input_files;
constexpr std::size_t kRoomForName = 256;
constexpr std::size_t kRoomForBytes = 32768;

bool is_dot_name(const char* name) { return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0')); }

// The input file that the entry still is, or null.
InputFile* input_file_at(const dirent& entry) {
  for (InputFile& file : input_files) {
    if (file.in_folder() && file.inode == entry.d_ino && file.name == entry.d_name) return &file;
  }
  return nullptr;
}

// Removes the entry name of the folder fd, a folder with what it holds.
void remove_entry(int fd, const char* name);

void remove_all_in(DIR* dir) {
  while (const dirent* entry = ::readdir(dir)) {
    if (!is_dot_name(entry->d_name)) remove_entry(::dirfd(dir), entry->d_name);
  }
}

void remove_entry(int fd, const char* name) {
  if (::unlinkat(fd, name, 0) == 0 || (errno != EISDIR && errno != EPERM)) return;
  const int inner_fd = ::openat(fd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (DIR* inner = inner_fd < 0 ? nullptr : ::fdopendir(inner_fd)) {
    remove_all_in(inner);
    ::closedir(inner);
  } else if (inner_fd >= 0) {
    ::close(inner_fd);
  }
  ::unlinkat(fd, name, AT_REMOVEDIR);
}

void write_all(int fd, const std::uint8_t* data, std::size_t size, off_t at = 0) {
  while (size != 0) {
    const ssize_t written = ::pwrite(fd, data, size, at);
    if (written <= 0) std::abort();
    data += written;
    at += written;
    size -= static_cast<std::size_t>(written);
  }
}

// An entry for a name not written before: one whose file is gone takes it, so that inputs that
// name their files from their bytes need no more entries than files at once.
std::vector<InputFile>::iterator entry_for_new_name(const std::string& name) {
  auto file = std::find_if(input_files.begin(), input_files.end(), [](const InputFile& f) { return !f.in_folder(); });
  if (file == input_files.end()) {
    file = input_files.insert(input_files.end(), InputFile{});
    // Room for the longest name and the largest input of any target, so that a longer one
    // never allocates.
    file->name.reserve(kRoomForName);
    file->contents.reserve(kRoomForBytes);
  }
  file->name = name;
  file->contents_known = false;
  return file;
}

// The file written under name for this input.
InputFile& written_file(const std::string& name) {
  for (InputFile& file : input_files) {
    if (file.in_folder() && file.written && file.name == name) return file;
  }
  std::abort();
}

}  // namespace

void enter_private_folder() {
  // Memory-backed when the machine has it: every run writes and removes files.
  const char* parent = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
  // The process id in the name lets run_fuzz.sh remove the folder of a run that crashed or was
  // stopped, which ends without the clean-up below.
  std::string pattern = std::string(parent) + "/suite-fuzz-" + std::to_string(::getpid()) + "-XXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr || ::chdir(pattern.c_str()) != 0) {
    std::perror(pattern.c_str());
    std::abort();
  }
  private_folder = pattern;
  std::atexit(remove_private_folder);
}

void write_file(const std::string& name, const std::uint8_t* data, std::size_t size) {
  auto file = std::find_if(input_files.begin(), input_files.end(), [&](const InputFile& f) { return f.name == name; });
  if (file == input_files.end()) file = entry_for_new_name(name);
  if (file->in_folder()) {
    const bool same = file->contents_known && file->contents.size() == size &&
                      std::equal(data, data + size, file->contents.begin());
    if (!same) {
      write_all(file->fd, data, size);
      const bool longer_before = !file->contents_known || file->contents.size() > size;
      if (longer_before && ::ftruncate(file->fd, static_cast<off_t>(size)) != 0) std::abort();
    }
  } else {
    file->fd = ::openat(folder().fd(), name.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    struct stat info;
    if (file->fd < 0 || ::fstat(file->fd, &info) != 0) std::abort();
    file->inode = info.st_ino;
    write_all(file->fd, data, size);
  }
  file->written = true;
  file->contents.assign(data, data + size);
  file->contents_known = true;
}

void write_at(const std::string& name, std::uint64_t offset, const std::uint8_t* data, std::size_t size) {
  InputFile& file = written_file(name);
  file.contents_known = false;
  write_all(file.fd, data, size, static_cast<off_t>(offset));
}

void extend_file(const std::string& name, std::uint64_t size) {
  InputFile& file = written_file(name);
  file.contents_known = false;
  const int fd = file.fd;
  struct stat info;
  if (::fstat(fd, &info) != 0) std::abort();
  if (static_cast<std::uint64_t>(info.st_size) < size && ::ftruncate(fd, static_cast<off_t>(size)) != 0) std::abort();
}

const common::Folder& prepared_folder() {
  for (InputFile& file : input_files) {
    if (!file.in_folder() || file.written) continue;
    ::unlinkat(folder().fd(), file.name.c_str(), 0);
    file.forget();
  }
  return folder();
}

void clear_folder() {
  // One handle on the folder for the whole process; each clearing reads it from the start.
  static DIR* const dir = ::fdopendir(::dup(folder().fd()));
  if (dir == nullptr) std::abort();
  ::rewinddir(dir);
  while (const dirent* entry = ::readdir(dir)) {
    if (is_dot_name(entry->d_name)) continue;
    if (InputFile* file = input_file_at(*entry)) {
      file->seen = true;
    } else {
      remove_entry(::dirfd(dir), entry->d_name);
    }
  }
  // An input file that the run removed or put another file in the place of is made afresh.
  for (InputFile& file : input_files) {
    if (!file.in_folder()) continue;
    if (!file.seen) {
      file.forget();
      continue;
    }
    file.seen = file.written = false;
  }
}

void InputBytes::write_files(std::initializer_list<const char*> names) {
  std::size_t left = names.size();
  for (const char* name : names) {
    const InputBytes part = split(--left != 0 ? take_length() : size_);
    write_file(name, part.data(), part.size());
  }
}

common::Output& null_output() {
  static common::Output out(::open("/dev/null", O_WRONLY | O_CLOEXEC));
  return out;
}

}  // namespace fuzz
