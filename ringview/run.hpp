// One whole run of ringview: options, inputs, merge.
#pragma once

#include <string>
#include <vector>

#include "common/folder.hpp"
#include "common/program.hpp"
#include "ringview/listing_sink.hpp"
#include "ringview/settings.hpp"

namespace ringview {

inline constexpr int kExitUsage = 1;
// Standard output could not be written: the status of a usage error, as it always was.
inline constexpr int kExitOutputFailed = 1;

// The command line as the engineer types it (args[0] the program name); returns the exit
// status.
int run(const common::Arguments& args, common::Streams& io, const common::Folder& folder);

extern const common::Program kProgram;

// Opens the named files in folder, in order, and merges them into sink: what ringview does
// once its options are read, for any sink. Returns the exit status.
int list_files(const std::vector<std::string>& files, Settings& settings, const common::Folder& folder,
               ListingSink& sink);

}  // namespace ringview
