/*
 * Compares an output with a stored file, and in regenerating mode writes that file first, so the
 * comparison then reads back what was just written.
 */
#include "tests/support/golden.hpp"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string_view>

namespace test_support {

bool regenerating_golden() {
  const char* value = std::getenv(kRegenerateGolden);
  // Unset, empty and "0" mean off; other values, even "false", mean on.
  return value != nullptr && *value != '\0' && std::string_view(value) != "0";
}

void expect_golden(const std::string& path, const std::string& output, Shown shown) {
  SCOPED_TRACE(path);
  if (regenerating_golden()) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << output;
    ASSERT_TRUE(file) << "cannot rewrite the golden file";
  }
  std::ifstream file(path, std::ios::binary);
  ASSERT_TRUE(file) << "no golden file; " << kRegenerateGolden << "=1 writes it";
  const std::string golden((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  expect_printed(output, golden, shown);
}

}  // namespace test_support
