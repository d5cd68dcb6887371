// The whole run of autocarve.
#pragma once

#include "common/output.hpp"

namespace autocarve {

// The status of a run that stopped: the -1 of the array's tools.
inline constexpr int kFatalStop = 255;

// Takes every automatic-dump file of both controllers out of the first source that opens.
// Returns the exit status: 0 at the end, kFatalStop when no source opens or it cannot be read.
int run(common::Output& out);

}  // namespace autocarve
