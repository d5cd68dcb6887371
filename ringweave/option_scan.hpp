// The first pass over the arguments: every argument that begins with "-" is an option, known
// by its second letter in either case, wherever it stands among the file names.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/folder.hpp"
#include "ringweave/report_files.hpp"
#include "ringweave/run_settings.hpp"

namespace ringweave {

// Applies every option to settings and starts the -o files in folder; the argument that carried
// an -o file name is emptied so that the input pass skips it. Returns the exit status when an
// option ends the run.
std::optional<int> scan_options(std::vector<std::string>& args, RunSettings& settings, Console& console,
                                const common::Folder& folder, ReportFiles& reports);

}  // namespace ringweave
