// LHA archives of stored ("-lh0-") members, as the engineer receives dump pieces packed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/gen/bytes.hpp"

namespace gen {

struct ArchiveMember {
  // At level 0 at most 233 bytes, the room a level-0 header has, written as it stands; at
  // level 2 a path whose folders are separated by "/".
  std::string name;
  Bytes data;
  // Not empty: the member is a symbolic link to this path (level 2 only; data is ignored).
  std::string link_target = {};
};

// Level 0 is what the array's tools write: the DOS header with the name in it. Level 2 is what
// archivers on Unix write: extended headers with the file name, its folder and Unix mode, which
// can carry symbolic links.
enum class HeaderLevel { zero, two };

// The CRC-16 that LHA headers carry for their member's data (polynomial 0x8005, reflected).
std::uint16_t lha_crc16(const Bytes& data);

// An archive holding the members unpacked, ended by the zero header length. Returns an empty
// archive (no bytes at all) when a member does not fit its header: an empty name, a level-0
// name over 233 bytes, a link at level 0, a level-2 header over 65535 bytes.
Bytes lha_archive(const std::vector<ArchiveMember>& members, HeaderLevel level = HeaderLevel::zero);

}  // namespace gen
