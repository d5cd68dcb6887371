// Where the automatic dump lies in controller memory.
#pragma once

#include <cstddef>
#include <cstdint>

namespace autocarve {

inline constexpr int kControllers = 2;

// The cache memory starts here; a web dump's cache image begins with this address.
inline constexpr std::uint32_t kCacheAddress = 0x98000000;

// Start of each controller's automatic-dump area (cache offsets 13052160 and 23537920).
inline constexpr std::uint32_t kAreaAddress[kControllers] = {0x98C72900, 0x99672900};

// The area opens with a status block and a directory of fixed-size entries.
inline constexpr std::size_t kStatusBlockSize = 32;
inline constexpr std::size_t kDirectoryOffset = 32;
inline constexpr std::size_t kDirectoryEntrySize = 32;
inline constexpr std::size_t kDirectoryEntries = 128;  // at most this many are examined
// The directory copy holds the first 127 entries.
inline constexpr std::size_t kDirectoryCopySize = 4064;
static_assert(kDirectoryCopySize == (kDirectoryEntries - 1) * kDirectoryEntrySize);

}  // namespace autocarve
