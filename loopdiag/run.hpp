// The run of either program, from the command line to the exit status, and the two programs.
#pragma once

#include "common/program.hpp"
#include "loopdiag/model.hpp"

namespace loopdiag {

// Exit statuses: a report was printed; the usage text was shown; no dump could be read (or
// standard output could not be written).
inline constexpr int kReported = 0;
inline constexpr int kUsageShown = 1;
inline constexpr int kNoData = 2;

// The diagnosis of the model's back end from the dump in folder; args[0] is the program name
// that the usage text shows.
int run(const common::Arguments& args, common::Streams& io, const common::Folder& folder, const Model& model);

extern const common::Program kProgram;   // loopdiag, the two-path model
extern const common::Program kProgram2;  // loopdiag2, the one-path model

}  // namespace loopdiag
