/*
 * Reads the words from left to right into an Options that starts with the defaults, and stops at
 * the first complaint, so error is set only when nothing is returned. A repeated -o replaces the
 * earlier folder, while a second dump folder is an error.
 */
#include "triage/options.hpp"

namespace triage {

std::optional<Options> parse_options(const std::vector<std::string>& words, std::string& error) {
  Options options;
  // dump_folder starts as ".", so its value cannot tell whether a folder was given.
  bool have_folder = false;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string& word = words[i];
    if (word == "--one-path") {
      options.one_path = true;
    } else if (word == "-q" || word == "--quiet") {
      options.quiet = true;
    } else if (word == "--force") {
      options.force = true;
    } else if (word == "-o") {
      // The length is tested first, so words[i + 1] exists when it is read. The next word is taken
      // even if it starts with a dash: "-o --force" names a folder "--force".
      if (i + 1 == words.size() || words[i + 1].empty()) {
        error = "-o needs the report folder";
        return std::nullopt;
      }
      options.report_folder = words[++i];
    } else if (word == "--") {
      // At most one word may follow, and none if a folder was already given. "-- -x" takes "-x" as
      // the folder; "a -- b" is refused, because a came first.
      if (i + 2 < words.size() || (i + 1 < words.size() && have_folder)) {
        error = "one dump folder at most";
        return std::nullopt;
      }
      if (i + 1 < words.size()) options.dump_folder = words[i + 1];
      break;
    } else if (!word.empty() && word.front() == '-') {
      error = "unknown option " + word;
      return std::nullopt;
    } else if (have_folder) {
      error = "one dump folder at most";
      return std::nullopt;
    } else if (word.empty()) {
      error = "the dump folder is an empty name";
      return std::nullopt;
    } else {
      options.dump_folder = word;
      have_folder = true;
    }
  }
  return options;
}

const std::string_view kUsage =
    "Usage: dumptriage [-o REPORT] [--one-path] [-q] [--force] [DUMPDIR]\n"
         "Recognises the dump files of DUMPDIR (default: the current folder) and of its subfolders one level\n"
         "down, runs the suite's programs on copies of them, and writes a report: summary.txt, triage.json and\n"
         "report.html. DUMPDIR itself is only read.\n"
         "\n"
         "  -o REPORT    the report folder (default: DUMPDIR-triage beside DUMPDIR, or NAME-triage in the\n"
         "               current folder when DUMPDIR is \".\", NAME being the current folder's name)\n"
         "  --one-path   diagnose the back-end loops as the one-path model (loopdiag2)\n"
         "  -q           print nothing on standard error\n"
         "  --force      write into an existing report folder that is not empty\n"
         "  --help       print this text\n"
         "  --version    print the program's version\n"
         "\n"
         "Exit status: 0 report written, nothing flagged; 1 report written with findings; 2 report written,\n"
         "a step failed; 3 nothing recognised, or a usage error.\n";

}  // namespace triage
