// Whole reports of the generator's sample dumps against golden files kept in golden/;
// SUITE_REGENERATE_GOLDEN=1 rewrites them after a deliberate change of the output.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/loopdiag/loop_fixture.hpp"
#include "tests/support/cli_row.hpp"
#include "tests/support/row_name.hpp"

namespace {

using test_support::CliRow;

// The program's report on the sample that "dumpgen loops FOLDER sample_args" writes.
CliRow golden_row(const char* file, const char* program, std::vector<std::string> sample_args,
                  std::vector<std::string> args) {
  return {.name = file,
          .program = program,
          .prepare = [sample_args = std::move(sample_args)](
                         const test_support::TempDir& dir) { loop_test::write_sample(dir, sample_args); },
          .args = std::move(args),
          .out_golden = std::string(LOOPDIAG_GOLDEN_DIR) + "/" + file};
}

const std::vector<CliRow> kGoldens = {
    golden_row("loopdiag_listing.txt", "loopdiag", {"--seed", "7"}, {"-c1"}),
    golden_row("loopdiag_weighting.txt", "loopdiag", {"--seed", "7"}, {"-a1"}),
    golden_row("loopdiag2_listing.txt", "loopdiag2", {"--seed", "7", "one-path"}, {"-c1"}),
    golden_row("loopdiag2_weighting.txt", "loopdiag2", {"--seed", "7", "one-path"}, {"-a1"}),
};

class LoopdiagGolden : public test_support::CliRowTest {};
TEST_P(LoopdiagGolden, Run) { test_support::run_row(GetParam()); }
INSTANTIATE_TEST_SUITE_P(Reports, LoopdiagGolden, testing::ValuesIn(kGoldens), test_support::RowName{});

}  // namespace
