// The second pass over the arguments: every file name is checked, opened and its ring laid
// out, up to 32 inputs in command-line order.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "common/folder.hpp"
#include "ringweave/early_input.hpp"
#include "ringweave/run_settings.hpp"

namespace ringweave {

inline constexpr std::size_t kMaxInputs = 32;

// Appends every input of folder that opens and holds a usable ring; the others are named in a
// message and skipped. Returns the exit status when a file of the other generation ends the run.
std::optional<int> open_inputs(const std::vector<std::string>& args, const RunSettings& settings,
                               const common::Folder& folder, Console& console, std::vector<EarlyTraceInput>& inputs);

}  // namespace ringweave
