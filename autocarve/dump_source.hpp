// One dump file that holds a controller's automatic-dump area, and the map from controller
// addresses to file positions.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "common/byte_order.hpp"
#include "common/folder.hpp"

namespace autocarve {

class DumpSource {
 public:
  // Opens name in folder for reading (found without regard to letter case among the entries
  // the run knows); is_open() tells whether it did (only a regular file does, at once). Web
  // dumps hold memory word-swapped, area dumps in controller order.
  DumpSource(const common::Folder& folder, const char* name, common::Storage storage, common::KnownEntries& known);
  ~DumpSource();
  DumpSource(const DumpSource&) = delete;
  DumpSource& operator=(const DumpSource&) = delete;

  bool is_open() const { return file_ != nullptr; }
  std::FILE* file() const { return file_; }
  const char* name() const { return name_; }
  common::Storage storage() const { return storage_; }
  bool word_swapped() const { return storage_ == common::Storage::word_swapped; }

  // Controller address `origin_address` lies at file position `origin`; other addresses
  // follow it, in unsigned 32-bit arithmetic that wraps.
  void map(std::uint64_t origin, std::uint32_t origin_address) {
    origin_ = origin;
    origin_address_ = origin_address;
  }
  std::uint64_t position_of(std::uint32_t address) const {
    return origin_ + static_cast<std::uint32_t>(address - origin_address_);
  }

  // Whether n bytes from position lie inside the file (nothing lies anywhere).
  bool holds(std::uint64_t position, std::uint64_t n) const {
    return n == 0 || (position <= size_ && n <= size_ - position);
  }
  bool seek(std::uint64_t position);
  // Reads exactly n bytes from position; false when the file lacks them.
  bool read(std::uint64_t position, void* buffer, std::size_t n) {
    return holds(position, n) && seek(position) && read_on(buffer, n);
  }
  // Reads the next n bytes after the last read or seek.
  bool read_on(void* buffer, std::size_t n);

 private:
  const char* name_;
  common::Storage storage_;
  std::FILE* file_;
  std::uint64_t size_ = 0;
  std::uint64_t origin_ = 0;
  std::uint32_t origin_address_ = 0;
};

}  // namespace autocarve
