#include "packjoin/target_folder.hpp"

#include <sys/stat.h>

#include <cctype>

namespace packjoin {

std::string read_word(std::FILE* answers) {
  int c = std::fgetc(answers);
  while (c != EOF && std::isspace(c)) c = std::fgetc(answers);
  std::string word;
  while (c != EOF && !std::isspace(c)) {
    word.push_back(static_cast<char>(c));
    c = std::fgetc(answers);
  }
  return word;
}

namespace {

bool engineer_agrees(const std::string& folder, std::FILE* answers, common::Output& out) {
  out.printf("make directory? : %s [Y/N]", folder.c_str());
  out.flush();
  const std::string answer = read_word(answers);
  return answer == "y" || answer == "Y";
}

}  // namespace

bool settle_target_folder(const std::string& folder, std::FILE* answers, common::Output& out) {
  struct stat info;
  if (::stat(folder.c_str(), &info) == 0) {
    if (S_ISDIR(info.st_mode)) return true;
    out.printf("Failed to make directory \"%s\"; File exists\n", folder.c_str());
    return false;
  }
  if (!engineer_agrees(folder, answers, out)) {
    out.put("Stop.\n");
    return false;
  }
  if (::mkdir(folder.c_str(), 0777) != 0) {
    out.printf("Failed to make directory: %s\n", folder.c_str());
    return false;
  }
  return true;
}

std::string target_path_of(const std::string& folder) { return folder + "/"; }

}  // namespace packjoin
