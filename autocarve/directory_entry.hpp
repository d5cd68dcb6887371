// One entry of an automatic-dump directory: where a file's data lie, how long it is, its name.
#pragma once

#include <cstdint>
#include <string>

#include "autocarve/memory_map.hpp"
#include "common/byte_order.hpp"

namespace autocarve {

struct DirectoryEntry {
  std::uint32_t address;  // 0 ends the directory
  std::uint32_t length;
  std::string name;       // up to its NUL, or all 16 bytes when there is none
};

// The entry as it lies in the dump, in the dump's storage.
DirectoryEntry parse_directory_entry(const std::uint8_t (&bytes)[kDirectoryEntrySize], common::Storage storage);

// A name that can only mean a file of the current folder: not empty, no "/" or "\", no "..".
bool is_plain_file_name(const std::string& name);

}  // namespace autocarve
