// LHA archives of stored ("-lh0-") members, as the engineer receives dump pieces packed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/gen/bytes.hpp"

namespace gen {

struct ArchiveMember {
  std::string name;  // at most 233 bytes, the room a level-0 header has
  Bytes data;
};

// The CRC-16 that LHA headers carry for their member's data (polynomial 0x8005, reflected).
std::uint16_t lha_crc16(const Bytes& data);

// A level-0 archive holding the members unpacked, ended by the zero header length.
// Returns an empty archive (no bytes at all) when a name does not fit its header.
Bytes lha_archive(const std::vector<ArchiveMember>& members);

}  // namespace gen
