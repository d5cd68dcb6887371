#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "common/file_io.hpp"
#include "tests/support/temp_dir.hpp"

TEST(FileIo, ReadExactFailsAtAnEarlyEndOfFile) {
  test_support::TempDir dir;
  dir.write("ten", "0123456789");
  std::FILE* f = common::open_for_read(dir.file("ten"));
  ASSERT_NE(f, nullptr);
  char buffer[16];
  EXPECT_TRUE(common::read_exact(f, buffer, 6));
  EXPECT_EQ(std::string(buffer, 6), "012345");
  EXPECT_FALSE(common::read_exact(f, buffer, 5));
  std::fclose(f);
}

TEST(FileIo, BareNamesAreFoundWithoutRegardToCase) {
  test_support::TempDir dir;
  dir.write("s1hard.00", "L");
  EXPECT_EQ(common::find_case_insensitive(dir.file("S1HARD.00")), dir.file("s1hard.00"));
  EXPECT_EQ(common::find_case_insensitive(dir.file("s1hard.00")), dir.file("s1hard.00"));
  EXPECT_EQ(common::find_case_insensitive(dir.file("S1HARD.01")), dir.file("S1HARD.01"));
  std::FILE* f = common::open_for_read(dir.file("S1Hard.00"));
  ASSERT_NE(f, nullptr);
  std::fclose(f);
}

TEST(FileIo, WritingReplacesTheCaseVariantAndTruncatesIt) {
  test_support::TempDir dir;
  dir.write("S1HOST.00", "older and longer contents");
  std::FILE* f = common::open_for_write(dir.file("s1host.00"));
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(common::write_exact(f, "new", 3));
  EXPECT_TRUE(common::close_written(f));
  EXPECT_EQ(dir.names(), std::vector<std::string>{"S1HOST.00"});
  EXPECT_EQ(dir.read("S1HOST.00"), "new");
}
