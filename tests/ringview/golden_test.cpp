// The listing of a small generated set of rings of both controllers, against the golden copy
// kept beside this test (SUITE_REGENERATE_GOLDEN=1 rewrites it after a deliberate change).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ringview/ring_fixture.hpp"
#include "tests/support/cp932.hpp"
#include "tests/support/golden.hpp"
#include "tests/support/temp_dir.hpp"

namespace ringview_test {
namespace {

const std::vector<std::string> kFiles = {"s1host.00", "s1host.01", "s1module.00", "s1fcmodu.01", "s1job.00",
                                         "s1job.01",  "s1ssb.01",  "s1drv.00",    "s1share.00"};

TEST(Golden, GeneratedTracesOfBothControllers) {
  test_support::TempDir dir;
  generate_traces(dir, "word-swapped");
  const test_support::RunResult result = run_ringview(dir, kFiles);
  ASSERT_EQ(result.status, 0);
  test_support::expect_golden(std::string(RINGVIEW_GOLDEN_DIR) + "/traces_seed7.txt", result.out,
                              test_support::Shown::cp932);
}

// The same memory in big-endian storage reads the same, hex rows included. Module entries are
// left out: their name is tested as stored, which only a word-swapped dump shows as "hcr".
TEST(Golden, BothStoragesListAlike) {
  const std::vector<std::string> files = {"s1host.00", "s1host.01", "s1job.00", "s1job.01", "s1ssb.01", "s1drv.00"};
  test_support::TempDir swapped;
  test_support::TempDir big;
  generate_traces(swapped, "word-swapped");
  generate_traces(big, "big-endian");
  for (const std::vector<std::string>& options : {std::vector<std::string>{}, std::vector<std::string>{"-c"}}) {
    std::vector<std::string> args = options;
    args.insert(args.end(), files.begin(), files.end());
    const test_support::RunResult a = run_ringview(swapped, args);
    const test_support::RunResult b = run_ringview(big, args);
    EXPECT_EQ(a.status, 0);
    EXPECT_NE(a.out, "");
    EXPECT_EQ(test_support::utf8_from_cp932(a.out), test_support::utf8_from_cp932(b.out));
  }
}

}  // namespace
}  // namespace ringview_test
