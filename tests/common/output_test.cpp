#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include "common/output.hpp"

TEST(Output, ReportsAFailedWrite) {
  const int fd = open("/dev/full", O_WRONLY);
  ASSERT_GE(fd, 0);
  common::Output out(fd, 64);
  out.put(std::string(200, 'a'));
  EXPECT_FALSE(out.flush());
  EXPECT_TRUE(out.failed());
  close(fd);
}
