/*
 * Runs a small sample program through common::run_program and compares the returned status with
 * the bytes that reach each descriptor. The sample writes through a Streams whose two Outputs wrap
 * open files, and read_fd reads those files back once the Outputs are gone. The remaining cases
 * call take_long_options and file_message directly, without a program run.
 */
#include "common/program.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "tests/support/temp_dir.hpp"

namespace {

int prints_a_line(const common::Arguments& args, common::Streams& io, const common::Folder&) {
  io.out.put("listing of ");
  io.out.put(args[0]);
  io.out.put('\n');
  // Differs from the 42 in kSample, so a test can tell the sample's own status from the one given
  // for a failed standard output.
  return 7;
}

constexpr common::Program kSample{"sample", prints_a_line, "usage: sample\n", 42};

std::string read_fd(int fd) {
  // The offset stands behind the bytes just written, hence the seek to 0 first. End of file and a
  // read error both end the loop.
  std::string bytes;
  char chunk[512];
  ssize_t n;
  ::lseek(fd, 0, SEEK_SET);
  while ((n = ::read(fd, chunk, sizeof chunk)) > 0) bytes.append(chunk, static_cast<std::size_t>(n));
  return bytes;
}

}  // namespace

TEST(Program, ARunKeepsItsStatusWhenEverythingWasWritten) {
  test_support::TempDir dir;
  const int out_fd = ::open(dir.file("out").c_str(), O_RDWR | O_CREAT, 0644);
  const int err_fd = ::open(dir.file("err").c_str(), O_RDWR | O_CREAT, 0644);
  {
    common::Output out(out_fd);
    common::Output err(err_fd);
    common::Streams io{stdin, out, err};
    EXPECT_EQ(common::run_program(kSample, {"sample"}, io, common::Folder(dir.path())), 7);
  }
  EXPECT_EQ(read_fd(out_fd), "listing of sample\n");
  EXPECT_EQ(read_fd(err_fd), "");
  ::close(out_fd);
  ::close(err_fd);
}

TEST(Program, AFailedStandardOutputIsReportedOneWay) {
  test_support::TempDir dir;
  // Every write to /dev/full fails with ENOSPC, so the 18 bytes of the listing are lost and 42
  // replaces 7.
  const int full = ::open("/dev/full", O_WRONLY);
  ASSERT_GE(full, 0);
  const int err_fd = ::open(dir.file("err").c_str(), O_RDWR | O_CREAT, 0644);
  {
    common::Output out(full);
    common::Output err(err_fd);
    common::Streams io{stdin, out, err};
    EXPECT_EQ(common::run_program(kSample, {"sample"}, io, common::Folder(dir.path())), 42);
  }
  EXPECT_EQ(read_fd(err_fd), "standard output : write error\n");
  ::close(full);
  ::close(err_fd);
}

TEST(Program, TheSuitesLongOptionsAreTakenOutAndTheRestKeepsItsOrder) {
  constexpr std::string_view kNames[] = {"--json", "--encoding", "--kind"};
  // --jsonx merely begins like a listed name and so stays, while --kind= is taken with a value
  // that is present but empty.
  common::Arguments args = {"ringview", "-c", "--json", "s1host.00", "--encoding=utf-8", "--jsonx", "--kind=", "-"};
  const std::vector<common::LongOption> taken = common::take_long_options(args, kNames);
  EXPECT_EQ(args, (common::Arguments{"ringview", "-c", "s1host.00", "--jsonx", "-"}));
  ASSERT_EQ(taken.size(), 3u);
  EXPECT_EQ(taken[0].name, "--json");
  EXPECT_FALSE(taken[0].has_value);
  EXPECT_EQ(taken[1].name, "--encoding");
  EXPECT_EQ(taken[1].value, "utf-8");
  EXPECT_EQ(taken[2].name, "--kind");
  EXPECT_TRUE(taken[2].has_value);
  EXPECT_EQ(taken[2].value, "");
}

TEST(Program, FileLinesNameTheFileFirst) {
  test_support::TempDir dir;
  const int fd = ::open(dir.file("out").c_str(), O_RDWR | O_CREAT, 0644);
  {
    common::Output out(fd);
    common::file_message(out, "s1host.00", "read error");
  }
  EXPECT_EQ(read_fd(fd), "s1host.00 : read error\n");
  ::close(fd);
}
