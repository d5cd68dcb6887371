// packjoin on the archives the generator writes for the demo.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/cp932.hpp"
#include "tests/support/run_program.hpp"
#include "tests/support/temp_dir.hpp"
#include "tools/gen/random.hpp"

TEST(PackjoinGenerated, ADumpCutIntoArchivesIsJoinedBackByteForByte) {
  test_support::TempDir dir;
  gen::Random random(3);
  // The length is odd, so it cannot be a whole number of pieces or blocks of any even size.
  std::string dump(300001, '\0');
  for (char& c : dump) c = static_cast<char>(random.next());
  dir.write("whole.bin", dump);
  const auto made = test_support::run_program(test_support::program_path("dumpgen"),
                                              {"archives", ".", "TRC00", "4", "whole.bin"}, dir.path());
  ASSERT_EQ(made.status, 0) << made.err;
  const auto result = test_support::run_program(test_support::program_path("packjoin"), {"joined"}, dir.path(), "y\n");
  EXPECT_EQ(result.status, 0);
  // The program's text is in CP932, so the expected line, with its full-width colon, is converted
  // before the search.
  EXPECT_NE(result.out.find(test_support::cp932("make file：trc00.DMP\n")), std::string::npos) << result.out;
  // Compared with == inside EXPECT_TRUE so that a failure does not print 300001 random bytes.
  EXPECT_TRUE(dir.read("joined/trc00.DMP") == dump);
}
