// A file a program writes, put in place under its name only when it is whole.
//
// The data goes to a new, unnamed file in the target's folder; commit() gives it the target
// name in one link when the name is free, or else in one rename, which replaces a link or an
// older file and never writes through it. A run that is killed part way leaves the older file
// or nothing under the name, never a partial file that looks complete.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

namespace common {

class OutputFile {
 public:
  OutputFile() = default;
  OutputFile(OutputFile&& other) noexcept;
  OutputFile& operator=(OutputFile&& other) noexcept;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  // An output never committed is discarded.
  ~OutputFile();

  bool is_open() const { return file_ != nullptr; }
  std::FILE* file() const { return file_; }

  // Flushes the data and puts the file in place. False, with nothing put in place, when any
  // write to the file failed or the rename did not succeed.
  bool commit();
  // Drops the data; the name keeps what it held before.
  void discard();

 private:
  friend class Folder;
  OutputFile(int folder_fd, std::string name, std::FILE* file, std::string temp_name, bool replaces);

  // Gives the file the target's name through a passing name, with the ending signals held.
  bool replace_target();

  int folder_fd_ = -1;     // the target's folder, owned
  std::string name_;       // the target's name in that folder
  std::FILE* file_ = nullptr;
  std::unique_ptr<char[]> buffer_;  // the stream's buffer, for as long as file_ is open
  std::string temp_name_;  // set only where the file system has no unnamed files
  bool replaces_ = false;  // something stood under the name when the file was started
};

}  // namespace common
