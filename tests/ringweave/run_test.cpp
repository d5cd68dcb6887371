// ringweave run in-process, as a program that triages a whole folder would run it: every file
// it names lies in the folder it is handed, and everything it prints reaches the given streams.
#include "ringweave/run.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "tests/ringweave/early_fixture.hpp"

namespace {

using namespace ringweave_test;

std::string read_fd(int fd) {
  std::string bytes;
  char chunk[512];
  ::lseek(fd, 0, SEEK_SET);
  for (ssize_t n; (n = ::read(fd, chunk, sizeof chunk)) > 0;) bytes.append(chunk, static_cast<std::size_t>(n));
  return bytes;
}

TEST(Run, WorksInTheFolderItIsHandedAndPrintsOnTheStreamsItIsGiven) {
  test_support::TempDir folder;
  test_support::TempDir streams;
  folder.write("HCMD.00", status_ring({false, false, 1, 0}, {{0, 7, 3, 1, 0xA1}}));
  const int out_fd = ::open(streams.file("out").c_str(), O_RDWR | O_CREAT, 0644);
  const int err_fd = ::open(streams.file("err").c_str(), O_RDWR | O_CREAT, 0644);
  ASSERT_GE(out_fd, 0);
  ASSERT_GE(err_fd, 0);
  int status = -1;
  {
    common::Output out(out_fd);
    common::Output err(err_fd);
    common::Streams io{stdin, out, err};
    status = common::run_program(ringweave::kProgram, {"ringweave", "hcmd.00", "host.07", "-o", "result.txt"}, io,
                                 common::Folder(folder.path()));
  }
  EXPECT_EQ(status, 0);
  EXPECT_EQ(read_fd(out_fd), "");
  EXPECT_EQ(read_fd(err_fd), kBanner + "host.07 : File open error\n");
  EXPECT_EQ(folder.read("result.txt"),
            "Input file(s) : hcmd.00 \n\n" + power_on(1) + first_entry(7, 3, 1, 0xA1) + kEnd);
  EXPECT_FALSE(std::filesystem::exists("result.txt"));
  ::close(out_fd);
  ::close(err_fd);
}

}  // namespace
