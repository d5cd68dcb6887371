// The items an obstacle entry adds after its detail text: the drive, path and loop of a D-SPC
// failure, the drives that came and went, and the state a copy pair left.
#pragma once

#include <cstdint>

#include "common/obstacle_drives.hpp"
#include "common/output.hpp"
#include "common/storage_view.hpp"
#include "ringview/obstacle_layout.hpp"

namespace ringview::obstacle {

// A code that has no name, as "0x%02x".
void print_raw_code(common::Output& out, std::uint8_t code);

// The drive items every generation shares.
using common::obstacle::print_drive;
using common::obstacle::print_drive_changes;

// What a D-SPC detail code adds: the drive, " PATH:%d,LOOP:%d", " PATH:%d" of the path reset,
// or nothing.
void print_dspc_position(common::Output& out, const common::StorageView& entry, std::uint8_t detail);

// " LUN:%d,相手LUN:%d,ﾍﾟｱ状態(変更前):" and the state the pair had, with its copy kind when
// it was copying; a state or kind without a name prints as "0x%02x".
void print_pair_change(common::Output& out, const common::StorageView& entry);

}  // namespace ringview::obstacle
