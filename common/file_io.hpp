// Exact-length reads and writes and checked seeks (opening files is the working folder's job:
// common/folder.hpp).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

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

}  // namespace common
