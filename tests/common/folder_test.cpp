#include "common/folder.hpp"

#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "common/dump_names.hpp"
#include "common/file_io.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

// Takes over the file: it reads to the end and closes it, so the caller must not use it again.
std::string read_all(std::FILE* file) {
  std::string bytes;
  char chunk[256];
  std::size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) bytes.append(chunk, got);
  std::fclose(file);
  return bytes;
}

// Runs the whole path of an output, from creation to commit, and gives false as soon as a step
// fails.
bool write_and_commit(const common::Folder& folder, const std::string& name, const std::string& bytes,
                      common::OutputRole role = common::OutputRole::derived) {
  common::OutputFile output = folder.create_output(name, role);
  if (!output.is_open()) return false;
  return common::write_exact(output.file(), bytes.data(), bytes.size()) && output.commit();
}

// Gives up the privilege of linking a file by its handle alone; true when it is gone (a user
// without it never had it). A file opened before is then linked by its handle no more.
bool drop_link_by_handle_privilege() {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct data[2]{};
  if (::syscall(SYS_capget, &header, data) != 0) return false;
  data[CAP_DAC_READ_SEARCH / 32].effective &= ~(1U << (CAP_DAC_READ_SEARCH % 32));
  return ::syscall(SYS_capset, &header, data) == 0;
}

bool write_and_commit(common::OutputFile& output, const std::string& bytes) {
  return output.is_open() && common::write_exact(output.file(), bytes.data(), bytes.size()) && output.commit();
}

}  // namespace

TEST(Folder, BareNamesAreFoundWithoutRegardToCaseFirstInNameOrder) {
  test_support::TempDir dir;
  dir.write("s1hard.00", "lower");
  dir.write("S1Hard.00", "mixed");
  ::mkdir(dir.file("sub").c_str(), 0777);
  dir.write("sub/Trace.00", "x");
  const common::Folder folder(dir.path());
  // "S1Hard.00" sorts before "s1hard.00": the first in name order wins when several match.
  EXPECT_EQ(folder.find_case_insensitive("S1HARD.00"), "S1Hard.00");
  // An exact match beats name order, though S1Hard.00 sorts first.
  EXPECT_EQ(folder.find_case_insensitive("s1hard.00"), "s1hard.00");
  EXPECT_EQ(folder.find_case_insensitive("sub/TRACE.00"), "sub/Trace.00");
  EXPECT_EQ(folder.find_case_insensitive("absent.00"), "absent.00");
  std::FILE* file = folder.open_input("S1HARD.00");
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(read_all(file), "mixed");
}

TEST(Folder, OnlyRegularFilesOpenAsInputsAndNothingBlocks) {
  test_support::TempDir dir;
  // Opening a FIFO for reading normally waits for a writer, and none comes here, so a blocking
  // open would hang the test.
  ASSERT_EQ(::mkfifo(dir.file("TRAC0.DMP").c_str(), 0666), 0);
  ::mkdir(dir.file("VRS").c_str(), 0777);
  // The link leads to a character device, and the lookup below reaches it under another case.
  ASSERT_EQ(::symlink("/dev/zero", dir.file("s1hard.00").c_str()), 0);
  const common::Folder folder(dir.path());
  for (const char* name : {"TRAC0.DMP", "VRS", "S1HARD.00"}) {
    bool not_regular = false;
    EXPECT_EQ(folder.open_input(name, &not_regular), nullptr) << name;
    EXPECT_TRUE(not_regular) << name;
  }
  // Starts true so that the call has to clear it: a missing file is not an irregular one.
  bool not_regular = true;
  EXPECT_EQ(folder.open_input("missing", &not_regular), nullptr);
  EXPECT_FALSE(not_regular);
}

TEST(Folder, ASubfolderOpensOnlyWhereTheNameItselfIsAFolder) {
  test_support::TempDir dir;
  ::mkdir(dir.file("real").c_str(), 0777);
  ASSERT_EQ(::symlink("real", dir.file("link").c_str()), 0);
  dir.write("file", "x");
  const common::Folder folder(dir.path());
  EXPECT_TRUE(folder.open_subfolder("real").is_open());
  EXPECT_TRUE(folder.open_folder("link").is_open()) << "a path given by the engineer may pass a link";
  EXPECT_FALSE(folder.open_subfolder("link").is_open());
  EXPECT_FALSE(folder.open_subfolder("file").is_open());
  EXPECT_FALSE(folder.open_subfolder("absent").is_open());
}

TEST(Folder, OutputAppearsOnlyWhenCommittedAndReplacesTheCaseVariant) {
  test_support::TempDir dir;
  dir.write("S1HOST.00", "older and longer contents");
  const common::Folder folder(dir.path());
  {
    common::OutputFile output = folder.create_output("s1host.00");
    ASSERT_TRUE(output.is_open());
    ASSERT_TRUE(common::write_exact(output.file(), "new", 3));
    // Pushes the bytes out of the stdio buffer, so the next check proves that even written data
    // stays out of sight until commit.
    std::fflush(output.file());
    EXPECT_EQ(dir.read("S1HOST.00"), "older and longer contents");
    EXPECT_TRUE(output.commit());
  }
  // The name asked for was s1host.00, but the older spelling stays and no second entry appears.
  EXPECT_EQ(dir.names(), std::vector<std::string>{"S1HOST.00"});
  EXPECT_EQ(dir.read("S1HOST.00"), "new");
  {
    // Leaves its block without commit, so the half-written bytes must vanish.
    common::OutputFile dropped = folder.create_output("s1host.00");
    ASSERT_TRUE(dropped.is_open());
    common::write_exact(dropped.file(), "half", 4);
  }
  EXPECT_EQ(dir.names(), std::vector<std::string>{"S1HOST.00"});
  EXPECT_EQ(dir.read("S1HOST.00"), "new");
}

TEST(Folder, AFreeNameTakenBeforeTheCommitIsReplacedWhole) {
  test_support::TempDir dir;
  const common::Folder folder(dir.path());
  common::OutputFile output = folder.create_output("s1host.00");
  ASSERT_TRUE(output.is_open());
  ASSERT_TRUE(common::write_exact(output.file(), "new", 3));
  dir.write("s1host.00", "came meanwhile");
  EXPECT_TRUE(output.commit());
  EXPECT_EQ(dir.names(), std::vector<std::string>{"s1host.00"});
  EXPECT_EQ(dir.read("s1host.00"), "new");
}

TEST(Folder, KnownEntriesFindTheCaseVariantsOfTheFolderAndOfTheRunsOwnOutputs) {
  test_support::TempDir dir;
  dir.write("S1HOST.00", "older");
  const common::Folder folder(dir.path());
  const auto commit_known = [&](const std::string& name, const std::string& bytes, common::KnownEntries& known) {
    common::OutputFile output = folder.create_output(name, common::OutputRole::derived, &known);
    return output.is_open() && common::write_exact(output.file(), bytes.data(), bytes.size()) && output.commit();
  };
  common::KnownEntries known;
  EXPECT_TRUE(commit_known("s1host.00", "read at the first miss", known));
  EXPECT_TRUE(commit_known("s1err.00", "first", known));
  EXPECT_TRUE(commit_known("S1ERR.00", "second", known));
  EXPECT_EQ(dir.names(), (std::vector<std::string>{"S1HOST.00", "s1err.00"}));
  EXPECT_EQ(dir.read("S1HOST.00"), "read at the first miss");
  EXPECT_EQ(dir.read("s1err.00"), "second");

  common::KnownEntries gone_since(std::vector<std::string>{"S1INTER.00"});
  EXPECT_TRUE(commit_known("s1inter.00", "x", gone_since));
  EXPECT_TRUE(dir.exists("s1inter.00"));
  EXPECT_FALSE(dir.exists("S1INTER.00"));

  // A name it does not hold is taken as free; a file that came there behind its back all the
  // same is replaced whole, never written into.
  dir.write("behind", "came behind its back");
  ASSERT_EQ(::link(dir.file("behind").c_str(), dir.file("s1drv.00").c_str()), 0);
  EXPECT_TRUE(commit_known("s1drv.00", "area", gone_since));
  EXPECT_EQ(dir.read("s1drv.00"), "area");
  EXPECT_EQ(dir.read("behind"), "came behind its back");
}

TEST(Folder, OutputReplacesALinkAndNeverWritesThroughIt) {
  test_support::TempDir dir;
  test_support::TempDir outside;
  outside.write("victim", "keep me");
  ASSERT_EQ(::symlink(outside.file("victim").c_str(), dir.file("s1host.00").c_str()), 0);
  // A dangling link: opening it for writing would create not-there in the outside folder, which
  // the check of outside.names() would show.
  ASSERT_EQ(::symlink(outside.file("not-there").c_str(), dir.file("s1err.00").c_str()), 0);
  const common::Folder folder(dir.path());
  EXPECT_TRUE(write_and_commit(folder, "s1host.00", "area"));
  EXPECT_TRUE(write_and_commit(folder, "s1err.00", "area"));
  ASSERT_EQ(::symlink(outside.path().c_str(), dir.file("sub").c_str()), 0);
  EXPECT_TRUE(folder.passes_a_link("sub/s1host.00"));
  EXPECT_FALSE(folder.create_output("sub/s1host.00").is_open()) << "a folder link on the way";
  EXPECT_EQ(outside.read("victim"), "keep me");
  EXPECT_EQ(outside.names(), std::vector<std::string>{"victim"});
  EXPECT_TRUE(dir.exists("s1host.00"));
  EXPECT_TRUE(folder.is_regular_file("s1host.00"));
  EXPECT_TRUE(folder.is_regular_file("s1err.00"));
}

TEST(Folder, DerivedOutputsNeverTakeTheNameOfADump) {
  test_support::TempDir dir;
  dir.write("cache01.dmp", "the web dump");
  ::mkdir(dir.file("s1host.00").c_str(), 0777);
  const common::Folder folder(dir.path());
  // Refused though the file on disk is spelt in lower case; x.LZH below is refused with no such
  // file present.
  EXPECT_FALSE(folder.create_output("CACHE01.DMP").is_open());
  EXPECT_FALSE(folder.create_output("x.LZH").is_open());
  EXPECT_FALSE(folder.create_output("s1host.00").is_open()) << "a folder at the name";
  EXPECT_EQ(dir.read("cache01.dmp"), "the web dump");
  EXPECT_TRUE(write_and_commit(folder, "TRC00.DMP", "block", common::OutputRole::dump));
}

TEST(Folder, AKilledRunLeavesTheOlderFileAndNoTemporaryFile) {
  test_support::TempDir dir;
  dir.write("CACHE.DMP", "older");
  // The child stands for a run that dies halfway: it ends in _exit, so no destructor cleans up the
  // uncommitted output, and the parent then looks at what is left in the folder.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const common::Folder folder(dir.path());
    common::OutputFile output = folder.create_output("CACHE.DMP", common::OutputRole::dump);
    common::write_exact(output.file(), "partial", 7);
    std::fflush(output.file());
    ::_exit(0);  // as a closed pipe or Ctrl-C would end it: no destructor runs
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_EQ(dir.names(), std::vector<std::string>{"CACHE.DMP"});
  EXPECT_EQ(dir.read("CACHE.DMP"), "older");
}

TEST(Folder, OutputsArePutInPlaceWhereTheSystemRefusesALinkByHandle) {
  test_support::TempDir dir;
  dir.write("s1err.00", "older");
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const common::Folder folder(dir.path());
    common::OutputFile free_name = folder.create_output("s1host.00");
    common::OutputFile second = folder.create_output("s1drv.00");
    common::OutputFile replacing = folder.create_output("s1err.00");
    const bool placed = drop_link_by_handle_privilege() && write_and_commit(free_name, "free name") &&
                        write_and_commit(second, "second") && write_and_commit(replacing, "replaced");
    ::_exit(placed ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(dir.names(), (std::vector<std::string>{"s1drv.00", "s1err.00", "s1host.00"}));
  EXPECT_EQ(dir.read("s1host.00"), "free name");
  EXPECT_EQ(dir.read("s1drv.00"), "second");
  EXPECT_EQ(dir.read("s1err.00"), "replaced");
}

TEST(DumpNames, TheDumpsOfEveryKindAreRecognisedInAnyCase) {
  struct Row {
    const char* name;
    bool dump;
  };
  // A folder in front of the name is ignored, as in sub/x01.lzh. Near misses are rejected:
  // TRC0.DMP has one digit where TRC10.DMP has two, CACHE0A.DMP has a letter in place of a digit,
  // and .lzh has nothing before the dot.
  const Row rows[] = {
      {"CACHE00.DMP", true}, {"cache01.dmp", true},  {"ctlfdump.00", true}, {"CTLFDUMP.01", true},
      {"TRAC1.DMP", true},   {"TRC10.DMP", true},    {"GIJI0100.DMP", true}, {"LCD100.dmp", true},
      {"MSG1100.dmp", true}, {"VRS0.DMP", true},     {"vrs", true},         {"sub/x01.lzh", true},
      {"s1host.00", false},  {"MSGCOM.TXT", false},  {"DMPSTAT0.TXT", false}, {"TRC0.DMP", false},
      {".lzh", false},       {"CACHE0A.DMP", false}, {"VRS2.DMP", false},
  };
  for (const Row& row : rows) EXPECT_EQ(common::is_dump_name(row.name), row.dump) << row.name;
}
