// The manual pages: they render cleanly, document exactly the options each program takes, and
// carry the sections an engineer looks for.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <sstream>

#include "tests/release/suite_programs.hpp"
#include "tests/support/run_program.hpp"

namespace {

std::string page_path(const std::string& program) {
  return std::string(SUITE_SOURCE_DIR) + "/docs/man/" + program + ".1";
}

std::vector<std::string> page_lines(const std::string& program) {
  std::istringstream in(release::read_file(page_path(program)));
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The lines after ".SH TITLE" up to the next section.
std::vector<std::string> section(const std::vector<std::string>& lines, const std::string& title) {
  const std::string heading = ".SH " + title;
  auto begin = std::find_if(lines.begin(), lines.end(), [&](const std::string& line) {
    return line == heading || line == ".SH \"" + title + "\"";
  });
  if (begin == lines.end()) return {};
  ++begin;
  const auto end = std::find_if(begin, lines.end(), [](const std::string& line) { return line.rfind(".SH ", 0) == 0; });
  return {begin, end};
}

std::vector<std::string> section_titles(const std::vector<std::string>& lines) {
  std::vector<std::string> titles;
  for (const std::string& line : lines) {
    if (line.rfind(".SH ", 0) != 0) continue;
    std::string title = line.substr(4);
    title.erase(std::remove(title.begin(), title.end(), '"'), title.end());
    titles.push_back(title);
  }
  return titles;
}

bool is_word_char(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

// The options named in the tags of the OPTIONS section (the line after each .TP), as typed:
// every "\-" (or "\-\-" of a long option) of a tag and the letters and digits after it.
std::vector<std::string> documented_options(const std::vector<std::string>& lines) {
  const std::vector<std::string> options_section = section(lines, "OPTIONS");
  std::vector<std::string> options;
  for (std::size_t i = 0; i + 1 < options_section.size(); ++i) {
    if (options_section[i] != ".TP") continue;
    const std::string& tag = options_section[i + 1];
    for (std::size_t at = tag.find("\\-"); at != std::string::npos; at = tag.find("\\-", at + 2)) {
      const bool long_option = tag.compare(at + 2, 2, "\\-") == 0;
      const std::size_t begin = long_option ? at + 4 : at + 2;
      std::size_t end = begin;
      while (end < tag.size() && is_word_char(tag[end])) ++end;
      if (end > begin) options.push_back((long_option ? "--" : "-") + tag.substr(begin, end - begin));
      at = end - 2;
    }
  }
  return options;
}

// The page named by a SEE ALSO line ".BR name (1)" or ".BR name (1),".
std::optional<std::string> reference(const std::string& line) {
  const std::string head = ".BR ";
  if (line.rfind(head, 0) != 0) return std::nullopt;
  std::size_t end = head.size();
  while (end < line.size() && is_word_char(line[end])) ++end;
  const std::string rest = line.substr(end);
  if (end == head.size() || (rest != " (1)" && rest != " (1),")) return std::nullopt;
  return line.substr(head.size(), end - head.size());
}

bool contains(const std::vector<std::string>& lines, const std::string& text) {
  return std::any_of(lines.begin(), lines.end(),
                     [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

TEST(ManualPages, RenderWithoutWarnings) {
  for (const release::SuiteProgram& program : release::suite_programs()) {
    SCOPED_TRACE(program.name);
    const std::string page = page_path(program.name);
    const auto groff = test_support::run_program(GROFF_PROGRAM, {"-ww", "-man", "-Tutf8", "-z", page}, "");
    EXPECT_EQ(groff.status, 0);
    EXPECT_EQ(groff.err, "");
    const auto man = test_support::run_program(MAN_PROGRAM, {"--warnings", "-l", page}, "");
    EXPECT_EQ(man.status, 0);
    EXPECT_EQ(man.err, "");
    EXPECT_NE(man.out.find("NAME"), std::string::npos) << "the page rendered empty";
  }
}

// A page that leaves out an option, or lists one the program refuses (loopdiag2 has no -P),
// sends the engineer the wrong way.
TEST(ManualPages, DocumentExactlyTheOptionsEachProgramAccepts) {
  for (const release::SuiteProgram& program : release::suite_programs()) {
    SCOPED_TRACE(program.name);
    const std::vector<std::string> lines = page_lines(program.name);
    ASSERT_FALSE(section(lines, "OPTIONS").empty()) << "no OPTIONS section";
    EXPECT_EQ(release::sorted(documented_options(lines)), release::sorted(program.options));
  }
}

TEST(ManualPages, CarryTheSectionsAnEngineerLooksFor) {
  const std::vector<std::string> expected_titles = {"NAME",   "SYNOPSIS", "DESCRIPTION", "OPTIONS", "FILES",
                                                    "EXIT STATUS", "ENCODING", "EXAMPLES", "SEE ALSO"};
  for (const release::SuiteProgram& program : release::suite_programs()) {
    SCOPED_TRACE(program.name);
    const std::vector<std::string> lines = page_lines(program.name);
    ASSERT_FALSE(lines.empty()) << "no page " << page_path(program.name);
    std::string upper = program.name;
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
    EXPECT_EQ(lines.front().rfind(".TH " + upper + " 1 ", 0), 0u) << lines.front();
    EXPECT_EQ(section_titles(lines), expected_titles);
    const std::vector<std::string> name = section(lines, "NAME");
    ASSERT_FALSE(name.empty());
    EXPECT_EQ(name.front().rfind(program.name + " \\- ", 0), 0u) << name.front();
    if (program.prints_cp932) {
      EXPECT_TRUE(contains(section(lines, "ENCODING"), "iconv \\-f CP932 \\-t UTF\\-8"))
          << "the encoding note does not tell how to read code page 932 on a UTF-8 terminal";
    }
  }
}

// Every cross-reference leads to a page that exists: one of the suite's, or the archiver's and
// the converter's own.
TEST(ManualPages, SeeAlsoLeadsToExistingPages) {
  std::vector<std::string> known = {"iconv", "lhasa"};
  for (const release::SuiteProgram& program : release::suite_programs()) known.push_back(program.name);
  for (const release::SuiteProgram& program : release::suite_programs()) {
    SCOPED_TRACE(program.name);
    const std::vector<std::string> see_also = section(page_lines(program.name), "SEE ALSO");
    EXPECT_FALSE(see_also.empty());
    for (const std::string& line : see_also) {
      const std::optional<std::string> page = reference(line);
      ASSERT_TRUE(page) << line;
      EXPECT_NE(*page, program.name) << "a page refers to itself";
      EXPECT_NE(std::find(known.begin(), known.end(), *page), known.end()) << line;
    }
  }
}

}  // namespace
