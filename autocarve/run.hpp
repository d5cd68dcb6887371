// The whole run of autocarve.
#pragma once

#include <string_view>

#include "common/program.hpp"

namespace autocarve {

// The status of a run that stopped: the -1 of the array's tools.
inline constexpr int kFatalStop = 255;

// Takes every automatic-dump file of both controllers out of the first source in folder that
// opens. The command line is not read. Returns the exit status: 0 at the end, kFatalStop when
// no source opens or it cannot be read.
int run(const common::Arguments& args, common::Streams& io, const common::Folder& folder);

inline constexpr std::string_view kHelp =
    "autocarve\n"
    "    takes every file of both controllers' automatic dumps out of CACHE00.DMP,\n"
    "    CACHE01.DMP or ctlfdump.00 and ctlfdump.01; other arguments are ignored\n"
    "    --help     show this text\n"
    "    --version  show the version\n";

// A console that could not take the report is a failed run as well.
inline constexpr common::Program kProgram{"autocarve", run, kHelp, kFatalStop};

}  // namespace autocarve
