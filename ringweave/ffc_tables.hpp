// Names of the fibre channel controller's interrupt events, completion codes and statuses.
#pragma once

#include <array>
#include <cstddef>

#include "common/code_table.hpp"

namespace ringweave {

extern const std::array<common::CodeName, 7> ffc_event_names;
extern const std::array<const char*, 34> ffc_completion_names;  // by completion code
extern const std::array<const char*, 11> ffc_status_names;      // by status nibble

}  // namespace ringweave
