/*
 * Works byte by byte and keeps the length, so "disk full-2" becomes "disk_full_2".
 */
#include "tests/support/row_name.hpp"

#include <cctype>

namespace test_support {

std::string test_name_of(std::string_view row_name) {
  std::string name;
  name.reserve(row_name.size());
  for (const char c : row_name) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
}

}  // namespace test_support
