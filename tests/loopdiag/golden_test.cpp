// Whole reports of the generator's sample dumps against golden files kept in golden/.
//
// To regenerate the golden files on purpose, after a deliberate change of the output:
//   LOOPDIAG_UPDATE_GOLDEN=1 build/tests/loopdiag_tests --gtest_filter='LoopdiagGolden.*'
// and review the difference before keeping it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/loopdiag/loop_fixture.hpp"

namespace {

struct Golden {
  const char* file;
  const char* program;
  std::vector<std::string> sample_args;  // after "dumpgen loops FOLDER"
  std::vector<std::string> args;
};

const std::vector<Golden> kGoldens = {
    {"loopdiag_listing.txt", "loopdiag", {"--seed", "7"}, {"-c1"}},
    {"loopdiag_weighting.txt", "loopdiag", {"--seed", "7"}, {"-a1"}},
    {"loopdiag2_listing.txt", "loopdiag2", {"--seed", "7", "one-path"}, {"-c1"}},
    {"loopdiag2_weighting.txt", "loopdiag2", {"--seed", "7", "one-path"}, {"-a1"}},
};

std::string read_golden(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in) << path << " is missing";
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(LoopdiagGolden, WholeReports) {
  const bool update = std::getenv("LOOPDIAG_UPDATE_GOLDEN") != nullptr;
  for (const Golden& g : kGoldens) {
    SCOPED_TRACE(g.file);
    test_support::TempDir dir;
    loop_test::write_sample(dir, g.sample_args);
    const test_support::RunResult result = loop_test::run(g.program, g.args, dir);
    ASSERT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
    const std::string path = std::string(LOOPDIAG_GOLDEN_DIR) + "/" + g.file;
    if (update) std::ofstream(path, std::ios::binary) << result.out;
    EXPECT_EQ(result.out, read_golden(path));
  }
}

}  // namespace
