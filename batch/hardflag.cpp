#include "batch/hardflag.hpp"

#include "batch/status_flags.hpp"

namespace hardflag {

namespace {

constexpr std::string_view kHelp =
    "Usage: hardflag\n"
    "Answer by exit code whether the hardware-status areas S1HARD.00 and S1HARD.01 in the\n"
    "current folder carry the \"L\" flag: 1 when byte 9, or byte 10, is \"L\" in all four\n"
    "status records, else 0 (also when a file is missing). Prints nothing; other arguments\n"
    "are ignored.\n"
    "\n"
    "  --help     this help\n"
    "  --version  the program's name and version\n";

// Only --help and --version print; a failure to print them must not read as an answer.
constexpr int kOutputFailed = 255;

}  // namespace

int run(const common::Arguments&, common::Streams&, const common::Folder& folder) {
  return check_status_files(folder).flag_set() ? kFlagSet : kFlagClear;
}

constexpr common::Program kProgram{"hardflag", run, kHelp, kOutputFailed};

}  // namespace hardflag
