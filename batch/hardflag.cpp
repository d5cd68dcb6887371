// hardflag: tells a batch script whether the hardware-status areas of both blocks carry the
// "L" flag. Exit code 1 when byte 9, or byte 10, is "L" in all four status records; else 0.
#include <array>
#include <cstdint>
#include <cstdio>

#include "common/file_io.hpp"

namespace {

constexpr std::size_t record_head_size = 16;
constexpr std::array<long, 2> record_offsets = {0, 5120};
constexpr std::array<const char*, 2> status_files = {"S1HARD.00", "S1HARD.01"};
constexpr std::array<std::size_t, 2> flag_bytes = {9, 10};
constexpr std::uint8_t flag = 'L';

using RecordHead = std::array<std::uint8_t, record_head_size>;

// The head of the record at offset; bytes a short file lacks stay 0, which is never the flag.
RecordHead read_head(std::FILE* file, long offset) {
  RecordHead head{};
  if (std::fseek(file, offset, SEEK_SET) == 0) {
    std::size_t done = 0;
    while (done < head.size()) {
      const std::size_t got = std::fread(head.data() + done, 1, head.size() - done, file);
      if (got == 0) break;
      done += got;
    }
  }
  return head;
}

}  // namespace

int main() {
  std::array<std::FILE*, 2> files{};
  for (std::size_t i = 0; i < files.size(); ++i) {
    files[i] = common::open_for_read(status_files[i]);
    if (files[i] == nullptr) {
      if (i > 0) std::fclose(files[0]);
      return 0;
    }
  }
  std::array<bool, 2> all_flagged = {true, true};
  for (std::FILE* file : files) {
    for (long offset : record_offsets) {
      const RecordHead head = read_head(file, offset);
      for (std::size_t t = 0; t < flag_bytes.size(); ++t) {
        if (head[flag_bytes[t]] != flag) all_flagged[t] = false;
      }
    }
  }
  for (std::FILE* file : files) std::fclose(file);
  return (all_flagged[0] || all_flagged[1]) ? 1 : 0;
}
