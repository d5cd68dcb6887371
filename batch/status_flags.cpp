/*
 * Reads the heads of both records in each status file and works out where the flag stands.
 * check_file gives each file a state and one result per flag byte; flag_set then combines the two
 * files, byte by byte.
 */
#include "batch/status_flags.hpp"

#include <cstdint>
#include <cstdio>

#include "common/file_io.hpp"

namespace hardflag {

namespace {

// Each file holds two records of 5120 bytes; of the first 16 bytes of each, bytes 9 and 10
// carry the flag.
constexpr std::array<std::uint64_t, 2> kRecordOffsets = {0, 5120};
constexpr std::size_t kRecordHeadSize = 16;
constexpr std::array<std::size_t, 2> kFlagBytes = {9, 10};
constexpr std::uint8_t kFlag = 'L';

StatusFile check_file(const common::Folder& folder, const char* name) {
  StatusFile result{name, FileState::unreadable};
  bool not_regular = false;
  std::FILE* file = folder.open_input(name, &not_regular);
  if (file == nullptr) {
    // A name that exists but did not open stays unreadable; only a name with no entry counts as
    // missing.
    if (!not_regular && !folder.exists(folder.find_case_insensitive(name))) {
      result.state = FileState::missing;
    }
    return result;
  }

  // Both start true and are cleared by the first record that lacks the flag, so what is left true
  // held in both.
  result.flag_in_both_records = {true, true};
  result.whole = true;
  bool read_failed = false;
  for (const std::uint64_t offset : kRecordOffsets) {
    std::array<std::uint8_t, kRecordHeadSize> head{};  // bytes the file lacks stay 0, never the flag
    const std::size_t got = common::seek_to(file, offset) ? common::read_up_to(file, head.data(), head.size()) : 0;
    if (got < head.size()) result.whole = false;
    // An I/O error is kept apart from a plain early end, which only clears whole; after an error
    // the findings are dropped and the file is unreadable.
    if (std::ferror(file)) read_failed = true;
    for (std::size_t t = 0; t < kFlagBytes.size(); ++t) {
      if (head[kFlagBytes[t]] != kFlag) result.flag_in_both_records[t] = false;
    }
  }
  std::fclose(file);
  if (read_failed) return {name, FileState::unreadable};
  const bool flagged = result.flag_in_both_records[0] || result.flag_in_both_records[1];
  result.state = flagged ? FileState::flagged : FileState::clear;
  return result;
}

bool readable(const StatusFile& file) { return file.state == FileState::flagged || file.state == FileState::clear; }

}  // namespace

bool FlagCheck::flag_set() const {
  if (!readable(files[0]) || !readable(files[1])) return false;
  for (std::size_t t = 0; t < kFlagBytes.size(); ++t) {
    // The same byte must carry the flag in both files. With {true, false} in one and {false, true}
    // in the other, both files are flagged, yet the answer is false.
    if (files[0].flag_in_both_records[t] && files[1].flag_in_both_records[t]) return true;
  }
  return false;
}

FlagCheck check_status_files(const common::Folder& folder) {
  return {{check_file(folder, kStatusFiles[0]), check_file(folder, kStatusFiles[1])}};
}

}  // namespace hardflag
