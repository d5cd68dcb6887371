// The folder a program works in, held as an open directory handle.
//
// Every file a program names is opened relative to its folder (openat and friends), never by
// changing the process's current folder, so that one process can run the suite's programs on
// folders of its choosing. Bare names are found without regard to letter case, as on the file
// system the dumps come from.
#pragma once

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "common/output_file.hpp"

namespace common {

// What an output may replace.
enum class OutputRole {
  derived,  // area files, listings, extracted files: never in the place of a dump
  dump,     // a program whose job is to make a dump (joined pieces, split trace blocks)
};

// The entries of a working folder as one run knows them, for a run that opens and starts many
// files in a folder that nothing but its own outputs changes meanwhile: read at the first name
// that misses and kept up to date by the outputs started with it, so that each further missing
// name is looked for in other letter cases without reading the folder again. An entry it holds
// is checked on the folder before it is taken; a name it holds in no letter case is free
// without a question to the folder.
class KnownEntries {
 public:
  KnownEntries() = default;
  // Entries the run has just read itself, in name order.
  explicit KnownEntries(std::vector<std::string> names) : listed_(true), names_(std::move(names)) {}

 private:
  friend class Folder;
  bool listed_ = false;
  std::vector<std::string> names_;  // in name order
};

class Folder {
 public:
  // The process's current folder.
  static Folder current();
  // path (relative to the current folder unless absolute); !is_open() when it cannot be opened.
  explicit Folder(const std::string& path);
  Folder(Folder&& other) noexcept;
  Folder& operator=(Folder&& other) noexcept;
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;
  ~Folder();

  bool is_open() const { return fd_ >= 0; }
  int fd() const { return fd_; }
  // A folder below this one (or any folder, when path is absolute).
  Folder open_folder(const std::string& path) const;
  // The folder entry `name` of this folder, never through a link at that name.
  Folder open_subfolder(const std::string& name) const;

  // path itself when it exists; otherwise the entry of its folder whose name equals the last
  // component of path without regard to ASCII letter case (the first in name order), or path
  // unchanged when there is none. With known, a bare name is looked for there instead.
  std::string find_case_insensitive(const std::string& path, KnownEntries* known = nullptr) const;

  // Opens an input for reading. Only a regular file opens, and opening never blocks: a FIFO,
  // socket, device or folder at the name gives null at once, with *not_regular set. With
  // known, a bare name that misses is looked for in other letter cases there.
  std::FILE* open_input(const std::string& path, bool* not_regular = nullptr, KnownEntries* known = nullptr) const;

  // Starts a new output that appears under path only when committed (see OutputFile). An
  // existing file whose name differs only in letter case is the one replaced. A derived
  // output never replaces a dump: such a name, a folder at the name, or a path that passes a
  // link on the way gives a closed file. With known, a bare name that misses is looked for in
  // other letter cases there (see KnownEntries).
  OutputFile create_output(const std::string& path, OutputRole role = OutputRole::derived,
                           KnownEntries* known = nullptr) const;

  // True when a folder named on the way to path's last component is a symbolic link, which
  // could lead a write out of this folder.
  bool passes_a_link(const std::string& path) const;

  // True when path names a regular file (links are not followed).
  bool is_regular_file(const std::string& path) const;
  // True when path exists in any form, a dangling link included.
  bool exists(const std::string& path) const;
  // The names in the folder at path, "." and ".." left out, in name order.
  std::vector<std::string> entry_names(const std::string& path = ".") const;
  // Creates the folder path; true when it exists afterwards as a folder.
  bool make_folder(const std::string& path) const;

 private:
  explicit Folder(int fd) : fd_(fd) {}
  struct Lookup;
  Lookup look_up(const std::string& path, KnownEntries* known = nullptr) const;
  int fd_ = -1;
};

// Splits path at its last "/": the folder part ("." when there is none) and the name.
struct PathParts {
  std::string folder;
  std::string name;
};
PathParts split_path(const std::string& path);

}  // namespace common
