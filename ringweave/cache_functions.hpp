// Names of the functions of the cache module, as its trace entries record them.
#pragma once

#include <array>

#include "common/code_table.hpp"

namespace ringweave {

extern const std::array<common::CodeName, 37> cache_function_names;

}  // namespace ringweave
