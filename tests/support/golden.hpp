// Golden files: whole outputs kept beside the tests and compared byte for byte. After a
// deliberate change of an output, SUITE_REGENERATE_GOLDEN=1 in the environment rewrites every
// golden file a run of the tests compares with; review the difference before keeping it.
#pragma once

#include <string>

#include "tests/support/cli_row.hpp"

namespace test_support {

inline constexpr const char* kRegenerateGolden = "SUITE_REGENERATE_GOLDEN";

// Whether this run rewrites the golden files: SUITE_REGENERATE_GOLDEN set to anything but "" or "0".
bool regenerating_golden();

// Compares output with the golden file at path, after writing output there when regenerating.
void expect_golden(const std::string& path, const std::string& output, Shown shown = Shown::bytes);

}  // namespace test_support
