// keycode: turns the first character the user types into an exit code for a batch script.
#pragma once

#include <cstdio>

#include "common/program.hpp"

namespace keycode {

// "0" to "9" give 0 to 9, "A" to "Z" and "a" to "z" give 10 to 35; any other character, and
// EOF (no input at all), 0.
int code_of(int c);

// Reads one character from io.in (none when it is null); looks at nothing of its command line
// but --help and --version.
int run(const common::Arguments& args, common::Streams& io, const common::Folder& folder);

extern const common::Program kProgram;

}  // namespace keycode
