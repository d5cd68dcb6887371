// What every fuzz target shares: a private working folder on a memory file system, emptied
// after each input, the programs' console, and a reader of the control bytes that open each
// fuzz input. Everything here is made once per process, so that an input pays only for what
// the program itself does.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "common/folder.hpp"
#include "common/output.hpp"

namespace fuzz {

// Makes a fresh folder for this process and makes it current; once, at start-up.
void enter_private_folder();

// The private folder, as the programs take it.
const common::Folder& folder();

// Writes size bytes as the file name in the private folder, for the coming run.
void write_file(const std::string& name, const std::uint8_t* data, std::size_t size);
// Writes size bytes at offset of a file written for this input; the bytes between its end and
// offset read as zeros and take no room (so a dump may hold its data megabytes in).
void write_at(const std::string& name, std::uint64_t offset, const std::uint8_t* data, std::size_t size);
// Makes a file written for this input at least size bytes long, zeros past its data.
void extend_file(const std::string& name, std::uint64_t size);

// The private folder ready for the run: it holds the files written for this input and nothing
// else. Call it after the last write_file of an input.
const common::Folder& prepared_folder();

// Removes everything the run left in the private folder. The files written for the input
// stay, unchanged, so that the next input may rewrite them in place.
void clear_folder();

// The programs' console: one writer on /dev/null for the whole process.
common::Output& null_output();

// Takes the leading control bytes of a fuzz input; what is left is the file contents.
class InputBytes {
 public:
  InputBytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  // The next control byte, 0 once the input is used up.
  std::uint8_t take() {
    if (size_ == 0) return 0;
    --size_;
    return *data_++;
  }
  // A length from the next two control bytes, low byte first.
  std::size_t take_length() {
    const std::size_t low = take();
    return low | static_cast<std::size_t>(take()) << 8;
  }
  // The first n of the bytes left (fewer when fewer are left).
  InputBytes split(std::size_t n) {
    if (n > size_) n = size_;
    InputBytes front(data_, n);
    data_ += n;
    size_ -= n;
    return front;
  }
  // Writes one file for each name: take_length() gives its length, cut to the bytes left; the
  // last file takes whatever remains.
  void write_files(std::initializer_list<const char*> names);
  const std::uint8_t* data() const { return data_; }
  std::size_t size() const { return size_; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
};

}  // namespace fuzz
