// hardflag: tells a batch script by exit code whether the hardware-status areas of both blocks
// carry the "L" flag.
#pragma once

#include "common/program.hpp"

namespace hardflag {

// Exit codes: the flag is set in all four status records, or not (also when a file is missing).
inline constexpr int kFlagSet = 1;
inline constexpr int kFlagClear = 0;

// Looks at nothing of its command line but --help and --version.
int run(const common::Arguments& args, common::Streams& io, const common::Folder& folder);

extern const common::Program kProgram;

}  // namespace hardflag
