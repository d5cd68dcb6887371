// The drive items of an obstacle line, the same on every array generation: the drive an entry
// names, a failed drive's sense bytes, and the drives that came and went.
#pragma once

#include <cstdint>

#include "common/output.hpp"
#include "common/storage_view.hpp"

namespace common::obstacle {

// "[CDEV:%d,RDEV:%d]" from the drive byte.
void print_drive(Output& out, const StorageView& entry);

// A failed drive: its three sense bytes as "%02x/%02x-%02x", then the drive.
void print_drive_sense(Output& out, const StorageView& entry);

// For each of bits 0..23 that differs between the maps, "[CDEV:%d,RDEV:%d IN]" when only the
// first map has it, "... OUT]" when only the second has; bit i is CDEV i / 4, RDEV i % 4, except
// bit 20, which the array numbers CDEV 4, RDEV 4. Bits 24..31 are not drives.
void print_drive_changes(Output& out, std::uint32_t first_map, std::uint32_t second_map);

}  // namespace common::obstacle
