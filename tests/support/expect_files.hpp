// What a program left in its working folder: the files it should have written, byte for byte,
// and the names it must not have created.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "tests/support/temp_dir.hpp"

namespace test_support {

// Each file (name in the folder, contents) must exist with exactly those bytes, and no name in
// absent may exist. A mismatch names the file without printing its bytes.
void expect_files(const TempDir& dir, const std::vector<std::pair<std::string, std::string>>& files,
                  const std::vector<std::string>& absent);

}  // namespace test_support
