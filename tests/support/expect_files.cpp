/*
 * Checks the folder's files first, then the absent names; the first missing file ends the call, so
 * later files and names go unchecked.
 */
#include "tests/support/expect_files.hpp"

#include <gtest/gtest.h>

namespace test_support {

void expect_files(const TempDir& dir, const std::vector<std::pair<std::string, std::string>>& files,
                  const std::vector<std::string>& absent) {
  for (const auto& [name, contents] : files) {
    ASSERT_TRUE(dir.exists(name)) << name;
    EXPECT_TRUE(dir.read(name) == contents) << name << " differs";
  }
  for (const std::string& name : absent) EXPECT_FALSE(dir.exists(name)) << name;
}

}  // namespace test_support
