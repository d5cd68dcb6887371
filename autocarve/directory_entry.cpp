/*
 * Turns the raw bytes of one directory entry into an address, a length and a name, and judges
 * whether a name may be used for an output file.
 */
#include "autocarve/directory_entry.hpp"

#include <algorithm>
#include <cstring>

namespace autocarve {

namespace {

constexpr std::size_t kAddressField = 0;
constexpr std::size_t kLengthField = 4;
constexpr std::size_t kNameField = 16;
constexpr std::size_t kNameSize = 16;

}  // namespace

DirectoryEntry parse_directory_entry(const std::uint8_t (&bytes)[kDirectoryEntrySize], common::Storage storage) {
  std::uint8_t name[kNameSize];
  std::memcpy(name, bytes + kNameField, kNameSize);
  // The name must be back in order before its NUL is sought: a last word "T" plus three NULs lies
  // swapped as three NULs plus "T", and the search would stop before the "T".
  if (storage == common::Storage::word_swapped) common::reverse_words(name, kNameSize);
  const std::uint8_t* const end = std::find(name, name + kNameSize, 0);
  return DirectoryEntry{common::get_u32(storage, bytes + kAddressField), common::get_u32(storage, bytes + kLengthField),
                        std::string(reinterpret_cast<const char*>(name), static_cast<std::size_t>(end - name))};
}

bool is_plain_file_name(const std::string& name) {
  return !name.empty() && name.find_first_of("/\\") == std::string::npos && name.find("..") == std::string::npos;
}

}  // namespace autocarve
