// The two programs of the back-end loop diagnosis: one run, each with its model.
#include "loopdiag/run.hpp"

namespace loopdiag {

namespace {

// A common::Program entry has no parameter for the model, so each program gets a small function
// that adds its own.
int run_two_path(const common::Arguments& args, common::Streams& io, const common::Folder& folder) {
  return run(args, io, folder, kTwoPathModel);
}

int run_one_path(const common::Arguments& args, common::Streams& io, const common::Folder& folder) {
  return run(args, io, folder, kOnePathModel);
}

// The options of both programs' help, but loopdiag's -P.
#define LOOPDIAG_HELP_CTL "  -Cn        controller to report: 0 or 1; 2 (the default) both\n"
// These macros are string literals that the compiler joins to their neighbours. They are split in
// two so that kHelp can put its -P line between the -C and -L lines. A change here alters the help
// of both programs.
#define LOOPDIAG_HELP_REST                                                                      \
  "  -Ln        fibre loop to report: 0 or 1; 2 (the default) both\n"                           \
  "  -cn        output type: 0 (the default) the analysis, 1 the current and evacuation\n"     \
  "             counters, 2 the current counters\n"                                            \
  "  -an        with the analysis: 0 (the default) the failing parts, 1 the weighting\n"       \
  "             tables, 2 nothing\n"                                                           \
  "  -on        byte position of the error area in the dump (default 0x46180)\n"               \
  "  -h         the usage text, on standard error\n"                                           \
  "  --json     one JSON document: every counter, the weighted scores and the suspects\n"      \
  "  --help     this help\n"                                                                   \
  "  --version  the program's name and version\n"

// Answers --help; the shorter text for -h comes from print_usage, so a changed option has to be
// edited in both places.
constexpr std::string_view kHelp =
    "Usage: loopdiag [-Cn] [-Pn] [-Ln] [-cn] [-an] [-on] [-h] [--json]\n"
    "List the back-end loop error counters of VRS0.DMP, VRS1.DMP or VRS in the current\n"
    "folder, weigh them and name the enclosure, drive or controller most likely at fault.\n"
    "\n" LOOPDIAG_HELP_CTL
    "  -Pn        back-end path to report: 0 or 1; 2 (the default) both\n" LOOPDIAG_HELP_REST;

// Has no -P line, since parse_options takes -P only for a model whose path_option is set.
// Elsewhere that letter brings up the usage text.
constexpr std::string_view kHelp2 =
    "Usage: loopdiag2 [-Cn] [-Ln] [-cn] [-an] [-on] [-h] [--json]\n"
    "List the back-end loop error counters of the one-path model QZ330E from VRS0.DMP,\n"
    "VRS1.DMP or VRS in the current folder, weigh them and name the enclosure, drive or\n"
    "controller most likely at fault.\n"
    "\n" LOOPDIAG_HELP_CTL LOOPDIAG_HELP_REST;

#undef LOOPDIAG_HELP_CTL
#undef LOOPDIAG_HELP_REST

}  // namespace

// run.hpp declares both objects extern, and that include gives these constexpr definitions the
// external linkage the main files need. Without it they would be local to this source.
constexpr common::Program kProgram{"loopdiag", run_two_path, kHelp, kNoData};
constexpr common::Program kProgram2{"loopdiag2", run_one_path, kHelp2, kNoData};

}  // namespace loopdiag
