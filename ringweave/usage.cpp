/*
 * Holds the fixed texts as views of string literals; the usage is not a second text but the front
 * part of the help, cut at the heading of the suite options.
 */
#include "ringweave/usage.hpp"

namespace ringweave {

namespace {

// Must equal the heading in kHelpText to the last space; were it not found, find would give npos
// and the usage would be the whole help.
constexpr std::string_view kSuiteOptions = "  suite options\n";

// --help shows the usage that a run without arguments shows, then the options that every
// program of the suite understands.
constexpr std::string_view kHelpText =
    "Usage : ringweave [-c] [-t] [-pn] [-qz220] [-o output_file] [input_file1] [input_file2]\n"
    "  options\n"
    "    -c             : display the result in Hexagonal code.\n"
    "    -t             : not display time header.\n"
    "    -pn            : display the result which occurred on specified \n"
    "                     power on count \"n\". (n = power on count)\n"
    "    -qz220         : for qz220 trace file.\n"
    "    -o output_file : output the result to specified \"output_file\".\n"
    "                     (output_file = output file name)\n"
    "  suite options\n"
    "    --encoding=utf-8|cp932  : write the result in UTF-8 or in code page 932.\n"
    "    --json                  : write the result as JSON Lines, one object a line.\n"
    "    --kind=LABEL[,LABEL...] : display only the trace kinds named (HCMDTRC, ...).\n"
    "    --from=MS               : display only the entries of time MS ms or later.\n"
    "    --to=MS                 : display only the entries of time MS ms or earlier.\n"
    "    --help                  : print this text.\n"
    "    --version               : print the version of the suite.\n";

}  // namespace

const std::string_view kBanner =
    "Host Command Trace Analysis tool     Ver 2.01\n"
    "Disk array maintenance suite, early trace merger; free for field engineering use\n"
    "\n";

const std::string_view kUsage = kHelpText.substr(0, kHelpText.find(kSuiteOptions));
// suite_options.cpp looks here for four spaces and an option's name and prints that line, so the
// indent and the one-line form matter.
const std::string_view kHelp = kHelpText;

}  // namespace ringweave
