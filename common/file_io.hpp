// Exact-length reads and writes, and opening bare names the way the array's engineers expect.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace common {

// Reads exactly n bytes, continuing after partial transfers. Meeting the end of the file
// before n bytes, or a read error, is a failure.
bool read_exact(std::FILE* file, void* buffer, std::size_t n);

// Reads up to n bytes, continuing after partial transfers; returns how many arrived before the
// end of the file or an error.
std::size_t read_up_to(std::FILE* file, void* buffer, std::size_t n);

// Positions file at offset from its start; false when the seek fails (an offset beyond what
// the system can address included).
bool seek_to(std::FILE* file, std::uint64_t offset);

// Writes exactly n bytes; a write that makes no progress is a failure.
bool write_exact(std::FILE* file, const void* buffer, std::size_t n);

// The dumps come from a file system that compares names without regard to letter case.
// Returns path itself when it exists; otherwise the entry of its folder whose name equals the
// last component of path without regard to ASCII letter case (the first in name order), or
// path unchanged when there is none.
std::string find_case_insensitive(const std::string& path);

// Opens for reading without text translation, finding the name without regard to case.
std::FILE* open_for_read(const std::string& path);

// Creates or truncates for writing. An existing file whose name differs only in letter case
// is the same file on the original file system, so it is the one overwritten.
std::FILE* open_for_write(const std::string& path);

// Closes a file opened for writing; false when buffered data could not be written.
bool close_written(std::FILE* file);

}  // namespace common
