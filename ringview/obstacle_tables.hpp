// The cause tables of the obstacle trace: who detected a failure, which part failed, and per
// failed part the meaning of its detail code.
#pragma once

#include <cstdint>

#include "common/code_table.hpp"

namespace ringview::obstacle {

// Detector (byte 84 of the entry).
common::CodeTable detector_names();

// Failed part (byte 85).
common::CodeTable failed_part_names();

// The detail table (byte 87) of a failed part; empty when the part has none.
common::CodeTable detail_names(std::uint8_t failed_part);

// Pair state and copy kind before a pair change (bytes 54 and 55).
common::CodeTable pair_state_names();
common::CodeTable copy_kind_names();

// The detail tables too long to sit beside the short ones (obstacle_long_tables.cpp).
common::CodeTable dual_if_detail_names();
common::CodeTable mpu_detail_names();
common::CodeTable host_micro_detail_names();
common::CodeTable array_micro_detail_names();
common::CodeTable array_micro2_detail_names();
common::CodeTable backend_watch_detail_names();
common::CodeTable backend_diag_detail_names();

}  // namespace ringview::obstacle
