/*
 * Supplies the facts that the release checks compare against, from two separate sources. The
 * option table is written by hand, while the list of program names comes from the build through a
 * macro, so a test can hold one against the other. The page names are derived from the build's
 * list. The remaining helpers read folders and files and put names in a fixed order; a missing
 * folder or file gives an empty result, which then fails the caller's comparison.
 */
#include "tests/release/suite_programs.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace release {

// The table is built on the first call and lives until the program ends, so callers may keep
// references and pointers into it.
const std::vector<SuiteProgram>& suite_programs() {
  // Letters of ringview and ringweave are accepted in either case; the pages say so in their
  // text and list the lower-case form. dumpcarve compares whole words, so both forms count.
  static const std::vector<SuiteProgram> programs = {
      {"autocarve", {"--help", "--version"}, false},
      {"dumpcarve", {"-w", "-W", "-f", "-F", "-z", "-Z", "--help", "--version"}, false},
      {"dumptriage", {"-o", "--one-path", "-q", "--force", "--help", "--version"}, false},
      {"hardflag", {"--help", "--version"}, false},
      {"keycode", {"--help", "--version"}, false},
      {"loopdiag", {"-C", "-P", "-L", "-c", "-a", "-o", "-h", "--json", "--help", "--version"}, false},
      {"loopdiag2", {"-C", "-L", "-c", "-a", "-o", "-h", "--json", "--help", "--version"}, false},
      {"packjoin", {"--encoding", "--help", "--version"}, true},
      {"ringview",
       {"-c", "-t", "-s", "-e", "-p", "--json", "--kind", "--from", "--to", "--encoding", "--help", "--version"},
       true},
      {"ringweave", {"-c", "-t", "-p", "-qz220", "-o", "--help", "--version", "--encoding", "--json", "--kind", "--from",
                     "--to"}, true},
  };
  return programs;
}

std::vector<std::string> program_names() {
  std::vector<std::string> names;
  // The macro holds the names separated by white space. Their order is kept as given, not sorted.
  std::istringstream in(SUITE_PROGRAM_NAMES);
  for (std::string name; in >> name;) names.push_back(name);
  return names;
}

std::vector<std::string> installed_page_names() {
  std::vector<std::string> names;
  // For example keycode gives keycode.1.gz.
  for (const std::string& name : program_names()) names.push_back(name + ".1.gz");
  return names;
}

std::vector<std::string> folder_names(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code error;
  // With the error_code form a folder that cannot be opened gives an empty range instead of an
  // exception.
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    names.push_back(entry.path().filename().string());
  }
  // A directory is read in no particular order, so without the sort the comparisons would vary
  // between machines.
  std::sort(names.begin(), names.end());
  return names;
}

// Works on its own copy, so the caller's list keeps its order.
std::vector<std::string> sorted(std::vector<std::string> words) {
  std::sort(words.begin(), words.end());
  return words;
}

std::string read_file(const std::string& path) {
  // A stream that failed to open yields no characters, hence the empty text.
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace release
