// The programs the release carries, as the release checks know them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace release {

struct SuiteProgram {
  std::string name;
  std::vector<std::string> options;  // every option the program accepts, as the engineer types it
  bool prints_cp932;                 // its output carries code page 932 text
};

// In name order, the order in which a folder lists them.
const std::vector<SuiteProgram>& suite_programs();

// The programs' names, and the names of their installed (compressed) pages, in the same order.
std::vector<std::string> program_names();
std::vector<std::string> installed_page_names();

// Names of a folder's entries, sorted; empty when the folder does not exist.
std::vector<std::string> folder_names(const std::string& folder);

// The words in sorted order, for comparing sets of names.
std::vector<std::string> sorted(std::vector<std::string> words);

// The whole content of a file, or an empty text when it cannot be read.
std::string read_file(const std::string& path);

}  // namespace release
