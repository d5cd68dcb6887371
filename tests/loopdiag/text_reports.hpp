// The three text reports read back into values, so that tests can compare them with what they
// expect, or with the JSON document of the same dump.
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

namespace loop_test {

struct Scores {
  long read = 0;
  long write = 0;
  long link = 0;
  bool operator==(const Scores&) const = default;
};

// Weighting tables by heading ("CTL#0/PATH#0/LOOP#0"), then by row label ("CTL", "HDU(0,2)",
// "HDU(0, 2)" as printed, blanks after it dropped). Each table must have rows_per_table rows.
using WeightingTables = std::map<std::string, std::map<std::string, Scores>>;
WeightingTables parse_weighting(const std::string& text, std::size_t rows_per_table);

// The listing's sections by heading ("current CTL0/Path0/Loop0", "Evacuation CTL0/Path0/Loop0").
struct ListingSection {
  std::map<std::string, std::string> stamps;        // "Clear time" -> "01/04/16 07:34:35"
  std::map<std::string, std::array<long, 4>> rows;  // row label -> write, read, link, others
  std::vector<std::string> labels;                  // row labels in the order printed
};
std::map<std::string, ListingSection> parse_listing(const std::string& text);

// The isolation result by heading ("CTL#0/PATH#0/LOOP#0"): the lines between the heading and
// the dashes.
std::map<std::string, std::vector<std::string>> parse_isolation(const std::string& text);

}  // namespace loop_test
