// The options that every program of the suite understands, written "--NAME=VALUE" as whole
// arguments. They are taken out of the command line first, so that ringweave reads the rest
// exactly as it always has.
#pragma once

#include <optional>

#include "common/program.hpp"
#include "ringweave/run_settings.hpp"

namespace ringweave {

// Applies the suite's options to settings and takes them out of args. Returns the exit status
// when a value is refused; the option is named on the console.
std::optional<int> take_suite_options(common::Arguments& args, RunSettings& settings, Console& console);

}  // namespace ringweave
