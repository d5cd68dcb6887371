// Names of the controller's job kinds and states and of the causes of a job's restart.
#pragma once

#include <array>

#include "common/code_table.hpp"

namespace ringweave {

extern const std::array<common::CodeName, 9> job_kind_names;
extern const std::array<common::CodeName, 13> job_state_names;
extern const std::array<common::CodeName, 5> job_wait_bits;
extern const std::array<common::CodeName, 4> cause1_bits;
extern const std::array<common::CodeName, 8> cause2_names;
extern const std::array<common::CodeName, 6> detail3_names;
extern const std::array<common::CodeName, 5> detail2_bits;

}  // namespace ringweave
