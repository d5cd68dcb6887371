#include "common/dump_names.hpp"

#include <array>

#include "common/ascii_case.hpp"

namespace common {

namespace {

// '#' stands for one decimal digit; every other character must match without regard to case.
constexpr std::array<std::string_view, 12> kDumpPatterns = {
    "CACHE0#.DMP",   // web dump
    "ctlfdump.0#",   // area dump
    "TRAC#.DMP",     // automatic trace dump
    "TRC##.DMP",     // FD trace block
    "GIJI##00.DMP",  // FD GIJI block
    "LCD#00.DMP",    // FD common message area
    "MSG##00.DMP",   // FD controller message area
    "VRS0.DMP",      // back-end error area, word-reversed
    "VRS1.DMP",
    "VRS",           // back-end error area, controller order
    "*.LZH",         // archive of dump pieces; '*' is any non-empty stem
    "*.LHA",
};

bool matches(std::string_view pattern, std::string_view name) {
  if (!pattern.empty() && pattern.front() == '*') {
    const std::string_view tail = pattern.substr(1);
    return name.size() > tail.size() && equal_ignoring_case(name.substr(name.size() - tail.size()), tail);
  }
  if (pattern.size() != name.size()) return false;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '#' ? (name[i] < '0' || name[i] > '9') : lower_ascii(pattern[i]) != lower_ascii(name[i])) {
      return false;
    }
  }
  return true;
}

}  // namespace

bool is_dump_name(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  for (std::string_view pattern : kDumpPatterns) {
    if (matches(pattern, name)) return true;
  }
  return false;
}

}  // namespace common
