// The "L" flag of the hardware-status areas, file by file: what hardflag answers by exit code,
// and what a caller that reports on a whole dump folder tells the engineer per controller.
#pragma once

#include <array>

#include "common/folder.hpp"

namespace hardflag {

// The hardware-status area files of blocks 0 and 1, as dumpcarve writes them.
inline constexpr std::array<const char*, 2> kStatusFiles = {"S1HARD.00", "S1HARD.01"};

enum class FileState {
  flagged,     // one of the flag bytes is "L" in both records of the file
  clear,       // neither flag byte is "L" in both records
  missing,     // no entry of that name, in any letter case
  unreadable,  // an entry that is no readable file: a folder, FIFO, device, broken link, ...
};

struct StatusFile {
  const char* name;  // one of kStatusFiles
  FileState state;
  // Byte 9 and byte 10: "L" in both records of the file (only for flagged and clear).
  std::array<bool, 2> flag_in_both_records{};
  // Both record heads were there in full; the bytes of a file that ends early count as not "L".
  bool whole = false;
};

struct FlagCheck {
  std::array<StatusFile, 2> files;

  // hardflag's answer: both files readable, and byte 9, or byte 10, "L" in all four records.
  bool flag_set() const;
};

// Reads both status files of folder; never blocks, whatever stands at their names.
FlagCheck check_status_files(const common::Folder& folder);

}  // namespace hardflag
