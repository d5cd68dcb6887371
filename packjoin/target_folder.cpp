/*
 * Decides whether the named target folder can be used and shapes its name for messages. An
 * existing folder is accepted without a question; otherwise one typed word decides whether it is
 * made.
 */
#include "packjoin/target_folder.hpp"

#include <sys/stat.h>

#include <cctype>

namespace packjoin {

std::string read_word(std::FILE* answers) {
  // Kept as int so that EOF stays distinct from a 0xFF byte.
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

bool engineer_agrees(const std::string& name, std::FILE* answers, common::Output& out) {
  out.printf("make directory? : %s [Y/N]", name.c_str());
  // The question ends without a newline, so it is flushed before the wait for an answer.
  out.flush();
  const std::string answer = read_word(answers);
  // The whole word must match: "yes" counts as a refusal, and so does the empty word at end of
  // input.
  return answer == "y" || answer == "Y";
}

}  // namespace

bool settle_target_folder(const common::Folder& working, const std::string& name, std::FILE* answers,
                          common::Output& out) {
  struct stat info;
  // Following a link: a link to a folder is that folder.
  if (::fstatat(working.fd(), name.c_str(), &info, 0) == 0) {
    if (S_ISDIR(info.st_mode)) return true;
    out.printf("Failed to make directory \"%s\"; File exists\n", name.c_str());
    return false;
  }
  if (!engineer_agrees(name, answers, out)) {
    out.put("Stop.\n");
    return false;
  }
  // Makes only the last part of the path: "a/b" fails when "a" does not exist.
  if (::mkdirat(working.fd(), name.c_str(), 0777) != 0) {
    out.printf("Failed to make directory: %s\n", name.c_str());
    return false;
  }
  return true;
}

std::string target_path_of(const std::string& name) { return name + "/"; }

std::string shown_prefix_of(const std::string& name) {
  std::string prefix = name;
  while (prefix.size() > 1 && prefix.back() == '/') prefix.pop_back();
  // "day1//" has become "day1" here and gets one slash back; "/" keeps its own.
  if (prefix.empty() || prefix.back() != '/') prefix.push_back('/');
  return prefix;
}

}  // namespace packjoin
