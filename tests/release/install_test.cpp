// `cmake --install` under a prefix: the programs and their pages, and nothing else.
#include <gtest/gtest.h>
#include <unistd.h>

#include "tests/release/suite_programs.hpp"
#include "tests/support/run_program.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

TEST(InstallTree, HoldsTheProgramsAndTheirPagesOnly) {
  test_support::TempDir dir;
  const std::string prefix = dir.file("prefix");
  // The prefix lies in the temporary folder and overrides the configured one, so the test writes
  // nothing to the system's own folders.
  const auto install = test_support::run_program(CMAKE_PROGRAM, {"--install", SUITE_BUILD_DIR, "--prefix", prefix}, "");
  ASSERT_EQ(install.status, 0) << install.err;

  // Each level is compared as a complete list, so a stray header or library folder fails the test
  // just as a missing program does.
  EXPECT_EQ(release::folder_names(prefix), (std::vector<std::string>{"bin", "share"}));
  EXPECT_EQ(release::folder_names(prefix + "/share"), std::vector<std::string>{"man"});
  EXPECT_EQ(release::folder_names(prefix + "/share/man"), std::vector<std::string>{"man1"});
  EXPECT_EQ(release::folder_names(prefix + "/bin"), release::program_names());
  EXPECT_EQ(release::folder_names(prefix + "/share/man/man1"), release::installed_page_names());

  for (const std::string& name : release::program_names()) {
    // The listing compares names only; this asks whether the user running the test may execute
    // each program.
    EXPECT_EQ(access((prefix + "/bin/" + name).c_str(), X_OK), 0) << name << " is not executable";
  }
}

// A compressed page left over from an older build would install stale text.
TEST(InstallTree, PagesUnpackToTheirSources) {
  test_support::TempDir dir;
  const std::string prefix = dir.file("prefix");
  // Installs afresh, so this test does not depend on the one above having run.
  ASSERT_EQ(test_support::run_program(CMAKE_PROGRAM, {"--install", SUITE_BUILD_DIR, "--prefix", prefix}, "").status, 0);
  for (const release::SuiteProgram& program : release::suite_programs()) {
    SCOPED_TRACE(program.name);
    // With -c the unpacked page goes to standard output, where it is compared whole with its
    // source, and the installed file stays as it is.
    const auto unpacked =
        test_support::run_program(GZIP_PROGRAM, {"-dc", prefix + "/share/man/man1/" + program.name + ".1.gz"}, "");
    EXPECT_EQ(unpacked.status, 0);
    EXPECT_EQ(unpacked.out, release::read_file(std::string(SUITE_SOURCE_DIR) + "/docs/man/" + program.name + ".1"));
  }
}

}  // namespace
