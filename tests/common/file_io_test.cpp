/*
 * Reads a ten-byte file through the file helpers to show how each meets the end of the file.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "common/file_io.hpp"
#include "tests/support/temp_dir.hpp"

TEST(FileIo, ReadExactFailsAtAnEarlyEndOfFileAndReadUpToTakesWhatThereIs) {
  test_support::TempDir dir;
  dir.write("ten", "0123456789");
  std::FILE* f = std::fopen(dir.file("ten").c_str(), "rb");
  ASSERT_NE(f, nullptr);
  char buffer[16];
  EXPECT_TRUE(common::read_exact(f, buffer, 6));
  EXPECT_EQ(std::string(buffer, 6), "012345");
  EXPECT_FALSE(common::read_exact(f, buffer, 5));
  ASSERT_TRUE(common::seek_to(f, 7));
  EXPECT_EQ(common::read_up_to(f, buffer, sizeof buffer), 3u);
  EXPECT_EQ(std::string(buffer, 3), "789");
  // 2^63 is one more than a signed 64-bit file offset can hold, so the seek must be refused.
  EXPECT_FALSE(common::seek_to(f, std::uint64_t{1} << 63));
  std::fclose(f);
}
