// ringweave as a whole: one run on a command line, in a working folder, on given streams.
#pragma once

#include "common/program.hpp"

namespace ringweave {

// args[0] is the program name. Messages go to io.err, the listing to io.out or the -o file.
int run(const common::Arguments& args, common::Streams& io, const common::Folder& folder);

extern const common::Program kProgram;

}  // namespace ringweave
