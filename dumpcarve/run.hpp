// One run of dumpcarve, from the command line to the last listing file.
#pragma once

#include "common/program.hpp"
#include "dumpcarve/options.hpp"

namespace dumpcarve {

// Runs the steps in order in folder and returns the exit code: 0 on every stop.
int run(const common::Arguments& args, common::Streams& io, const common::Folder& folder);

// A results listing that could not be written leaves the engineer without the results: 1.
inline constexpr common::Program kProgram{"dumpcarve", run, kHelp, 1};

}  // namespace dumpcarve
