// The automatic-dump area of one controller: a status block, a directory of named files and
// the files' data, as the controller keeps them in its cache memory.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/gen/bytes.hpp"
#include "tools/gen/random.hpp"

namespace gen {

inline constexpr std::uint32_t cache_memory_address = 0x98000000;
inline constexpr std::uint32_t autodump_area_addresses[2] = {0x98C72900, 0x99672900};
inline constexpr std::size_t autodump_directory_offset = 32;
inline constexpr std::size_t autodump_entry_bytes = 32;
inline constexpr std::size_t autodump_directory_entries = 128;
// The first file's data follow the whole directory.
inline constexpr std::size_t autodump_data_offset =
    autodump_directory_offset + autodump_directory_entries * autodump_entry_bytes;

struct AutodumpFile {
  std::string name;  // up to 16 bytes; one of 16 has no NUL after it
  Bytes data;
};

struct AutodumpContent {
  std::array<std::uint8_t, 6> date;  // packed decimal year, month, day, hour, minute, second
  std::vector<AutodumpFile> files;   // at most 128
};

// A dump the way a controller leaves it: its date and a handful of files, one of them longer
// than a megabyte, some with lengths that are not whole words.
AutodumpContent sample_autodump(int controller, Random& random);

// Lays out content as an automatic-dump area at logical offset `at` of image, the area lying at
// controller address area_address: the status block, the directory (ended by a zero address
// when it has room) and the data of each file, word-aligned, after the directory.
void write_autodump(MemoryImage& image, std::size_t at, std::uint32_t area_address, const AutodumpContent& content);

// Writes a sample dump into controller `controller`'s automatic-dump area, which starts at
// byte area_offset of the cache image (the image's storage is the dump's).
void write_autodump_area(MemoryImage& cache_image, std::size_t area_offset, int controller, Random& random);

}  // namespace gen
