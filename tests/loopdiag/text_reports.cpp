/*
 * Reads the printed reports back into maps, one line at a time. Each parser remembers the last
 * heading it met and files the rows after it under that heading, so the order of the lines
 * matters. Rows are recognised by how they start, and their labels are stored without trailing
 * blanks so that tests can look them up.
 */
#include "tests/loopdiag/text_reports.hpp"

#include <gtest/gtest.h>

#include <sstream>

#include "tests/loopdiag/loop_fixture.hpp"

namespace loop_test {

namespace {

bool starts_with(const std::string& line, const std::string& head) { return line.rfind(head, 0) == 0; }

std::string trimmed(std::string text) {
  // For a text of blanks only, find_last_not_of gives npos, npos + 1 wraps to 0 and the whole text
  // is erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// The text between head and tail of a heading line.
std::string between(const std::string& line, const std::string& head, const std::string& tail) {
  // Works by length alone: the caller has already matched head, and the line must end in tail.
  return line.substr(head.size(), line.size() - head.size() - tail.size());
}

}  // namespace

WeightingTables parse_weighting(const std::string& text, std::size_t rows_per_table) {
  WeightingTables tables;
  const std::string head = "<<<<< Dignity attachment result : ";
  std::string current;
  for (const std::string& line : lines_of(text)) {
    if (starts_with(line, head)) {
      current = between(line, head, " >>>>>");
    } else if (starts_with(line, "CTL ") || starts_with(line, "HDU(")) {
      std::istringstream fields(line.substr(line.find(':') + 1));
      Scores s;
      fields >> s.read >> s.write >> s.link;
      tables[current][trimmed(line.substr(0, line.find(':')))] = s;
    }
  }
  // Checked after the whole text is read; a label printed twice in one table fills one entry, so
  // the count comes out short.
  for (const auto& [name, rows] : tables) EXPECT_EQ(rows.size(), rows_per_table) << name;
  return tables;
}

std::map<std::string, ListingSection> parse_listing(const std::string& text) {
  std::map<std::string, ListingSection> sections;
  // Points into the map; this stays valid as sections are added, because std::map does not move
  // its elements.
  ListingSection* section = nullptr;
  for (const std::string& line : lines_of(text)) {
    for (const char* kind : {"current", "Evacuation"}) {
      const std::string head = std::string("<<<< Error ") + kind + " information[";
      if (starts_with(line, head)) section = &sections[std::string(kind) + " " + between(line, head, "] >>>>")];
    }
    if (section == nullptr) continue;
    const std::size_t colon = line.find(" : ");
    // Stamp lines have their label padded to 17 columns before the colon, so " : " is found at 16
    // and the value starts at 19.
    if (colon == 16) {
      section->stamps[trimmed(line.substr(0, colon))] = line.substr(colon + 3);
    } else if (starts_with(line, "HDU(") || starts_with(line, "CTL ") || starts_with(line, "Others ")) {
      const std::string label = trimmed(line.substr(0, 10));
      std::istringstream fields(line.substr(10));
      std::array<long, 4> counts{};
      for (long& count : counts) fields >> count;
      section->rows[label] = counts;
      section->labels.push_back(label);
    }
  }
  return sections;
}

std::map<std::string, std::vector<std::string>> parse_isolation(const std::string& text) {
  std::map<std::string, std::vector<std::string>> results;
  const std::string head = "<<<<< Obstacle part specialization result : ";
  std::vector<std::string>* lines = nullptr;
  for (const std::string& line : lines_of(text)) {
    if (starts_with(line, head)) {
      // The entry is made at the heading, so a result without lines still appears, as an empty
      // vector.
      lines = &results[between(line, head, " >>>>>")];
    } else if (starts_with(line, "-----")) {
      lines = nullptr;
    } else if (lines != nullptr) {
      lines->push_back(line);
    }
  }
  return results;
}

}  // namespace loop_test
