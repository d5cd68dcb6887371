// The command line: dumptriage [-o REPORT] [--one-path] [-q] [--force] [DUMPDIR]
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace triage {

struct Options {
  std::string dump_folder = ".";
  std::optional<std::string> report_folder;
  bool one_path = false;
  bool quiet = false;
  bool force = false;
};

// The options of the words after the program name, or nothing with the complaint in error.
std::optional<Options> parse_options(const std::vector<std::string>& words, std::string& error);

// The text --help prints.
extern const std::string_view kUsage;

}  // namespace triage
