// Building dump images byte by byte, in big-endian or word-swapped storage.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "common/byte_order.hpp"

namespace gen {

using Bytes = std::vector<std::uint8_t>;

// A block of controller memory written by logical offset and stored in the chosen storage.
class MemoryImage {
 public:
  MemoryImage(std::size_t size, common::Storage storage) : bytes_(size, 0), storage_(storage) {}

  void byte(std::size_t b, std::uint8_t v) { at(common::byte_offset(storage_, b)) = v; }
  void half(std::size_t h, std::uint16_t v) {
    const std::size_t at_file = common::half_offset(storage_, h);
    const bool big = storage_ == common::Storage::big_endian;
    at(at_file) = static_cast<std::uint8_t>(big ? v >> 8 : v);
    at(at_file + 1) = static_cast<std::uint8_t>(big ? v : v >> 8);
  }
  // w must be word-aligned in word-swapped storage.
  void word(std::size_t w, std::uint32_t v) {
    const bool big = storage_ == common::Storage::big_endian;
    for (std::size_t i = 0; i < 4; ++i) {
      const unsigned shift = big ? 24 - 8 * i : 8 * i;
      at(w + i) = static_cast<std::uint8_t>(v >> shift);
    }
  }
  // Text copied byte by byte at logical offsets, as the controller holds it.
  void text(std::size_t b, const std::string& s) {
    for (std::size_t i = 0; i < s.size(); ++i) byte(b + i, static_cast<std::uint8_t>(s[i]));
  }
  // Bytes copied as they lie in the file, without the storage map.
  void raw(std::size_t at_file, const Bytes& data) {
    for (std::size_t i = 0; i < data.size(); ++i) at(at_file + i) = data[i];
  }

  const Bytes& bytes() const { return bytes_; }
  common::Storage storage() const { return storage_; }

 private:
  std::uint8_t& at(std::size_t i) {
    if (i >= bytes_.size()) bytes_.resize(i + 1, 0);
    return bytes_[i];
  }
  Bytes bytes_;
  common::Storage storage_;
};

// A file of a sample dump: its name in the dump folder and its bytes.
struct NamedFile {
  std::string name;
  Bytes bytes;
};
using FileSet = std::vector<NamedFile>;

// Writes bytes to path, replacing any older file; false on failure.
bool write_file(const std::string& path, const Bytes& bytes);

// Writes bytes to the file name in folder; on failure prints "PATH : " and the complaint on
// standard error and returns false.
bool save_file(const std::string& folder, const std::string& name, const Bytes& bytes,
               const char* complaint = "cannot write");

// Saves every file of the set into folder, as save_file does; false when one failed.
bool save_files(const std::string& folder, const FileSet& files, const char* complaint = "cannot write");

}  // namespace gen
