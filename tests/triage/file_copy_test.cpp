// The copies the steps work on: whole, new, and never a partial file left behind.
#include "triage/file_copy.hpp"

#include <gtest/gtest.h>

#include "tests/support/temp_dir.hpp"
#include "tools/gen/random.hpp"

namespace {

TEST(FileCopy, CopiesEveryByteIntoANewFile) {
  test_support::TempDir dir;
  gen::Random random(9);
  std::string bytes(3 << 20, '\0');  // more than one read buffer
  for (char& c : bytes) c = static_cast<char>(random.next());
  dir.write("CACHE00.DMP", bytes);
  std::string error;
  const std::optional<triage::CopyMethod> method = triage::copy_file(dir.file("CACHE00.DMP"), dir.file("copy"), error);
  ASSERT_TRUE(method) << error;
  EXPECT_TRUE(dir.read("copy") == bytes);
  EXPECT_TRUE(dir.read("CACHE00.DMP") == bytes);
  dir.write("empty", "");
  EXPECT_TRUE(triage::copy_file(dir.file("empty"), dir.file("empty-copy"), error)) << error;
  EXPECT_EQ(dir.read("empty-copy"), "");
}

TEST(FileCopy, NeverOverwritesAndReportsWhatFailed) {
  test_support::TempDir dir;
  dir.write("VRS", "area");
  dir.write("existing", "keep");
  std::string error;
  EXPECT_FALSE(triage::copy_file(dir.file("VRS"), dir.file("existing"), error));
  EXPECT_EQ(error, dir.file("existing") + " : File exists");
  EXPECT_EQ(dir.read("existing"), "keep");
  EXPECT_FALSE(triage::copy_file(dir.file("missing"), dir.file("copy"), error));
  EXPECT_EQ(error, dir.file("missing") + " : No such file or directory");
  EXPECT_FALSE(dir.exists("copy"));
  // A folder opens for reading but holds no bytes to copy: no partial copy may stay.
  EXPECT_FALSE(triage::copy_file(dir.path(), dir.file("copy"), error));
  EXPECT_FALSE(dir.exists("copy"));
}

}  // namespace
