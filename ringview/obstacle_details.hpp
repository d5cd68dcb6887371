// The items an obstacle entry adds after its detail text: the drive, path and loop of a D-SPC
// failure, the drives that came and went, and the state a copy pair left.
#pragma once

#include <cstdint>

#include "common/output.hpp"
#include "common/storage_view.hpp"
#include "ringview/obstacle_layout.hpp"

namespace ringview::obstacle {

// A code that has no name, as "0x%02x".
void print_raw_code(common::Output& out, std::uint8_t code);

// "[CDEV:%d,RDEV:%d]" from the drive byte.
void print_drive(common::Output& out, const common::StorageView& entry);

// What a D-SPC detail code adds: the drive, " PATH:%d,LOOP:%d", " PATH:%d" of the path reset,
// or nothing.
void print_dspc_position(common::Output& out, const common::StorageView& entry, std::uint8_t detail);

// For each of bits 0..23 that differs between the maps, "[CDEV:%d,RDEV:%d IN]" when only the
// first map has it, "... OUT]" when only the second has; bit i is CDEV i / 4, RDEV i % 4, except
// bit 20, which the array numbers CDEV 4, RDEV 4. Bits 24..31 are not drives.
void print_drive_changes(common::Output& out, std::uint32_t first_map, std::uint32_t second_map);

// " LUN:%d,相手LUN:%d,ﾍﾟｱ状態(変更前):" and the state the pair had, with its copy kind when
// it was copying; a state or kind without a name prints as "0x%02x".
void print_pair_change(common::Output& out, const common::StorageView& entry);

}  // namespace ringview::obstacle
