// The run of either program, from the command line to the exit status.
#pragma once

#include "loopdiag/model.hpp"

namespace loopdiag {

// Exit statuses: a report was printed; the usage text was shown; no dump could be read.
inline constexpr int kReported = 0;
inline constexpr int kUsageShown = 1;
inline constexpr int kNoData = 2;

int run(int argc, const char* const* argv, const Model& model);

}  // namespace loopdiag
