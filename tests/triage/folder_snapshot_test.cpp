// The "dump folder unchanged" check that the end-to-end tests rest on must see every kind of
// change, also when the tests run as root and permissions stop nothing.
#include "tests/triage/folder_snapshot.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "tests/support/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;

// One row of the table: apply acts on a freshly filled folder and expected holds the exact lines
// that differences must give. An empty expected means that nothing may be reported.
struct Change {
  const char* name;
  std::function<void(const test_support::TempDir&)> apply;
  std::vector<std::string> expected;
};

TEST(FolderSnapshot, SeesEveryChange) {
  const std::vector<Change> changes = {
      {"nothing", [](const auto&) {}, {}},
      {"one byte of a file", [](const auto& d) { d.write("CACHE00.DMP", "MM20 cache!"); }, {"changed: CACHE00.DMP"}},
      {"a file made longer", [](const auto& d) { d.write("CACHE00.DMP", "MM20 cache.."); }, {"changed: CACHE00.DMP"}},
      {"a new file one level down", [](const auto& d) { d.write("day1/s1host.00", ""); }, {"new: day1/s1host.00"}},
      {"a file two levels down written", [](const auto& d) { d.write("day1/deep/x", "x"); }, {"changed: day1/deep/x"}},
      {"a new empty folder", [](const auto& d) { fs::create_directory(d.file("work")); }, {"new: work"}},
      {"a file removed", [](const auto& d) { fs::remove(d.file("VRS")); }, {"gone: VRS"}},
      {"a file turned into a link", [](const auto& d) {
         // create_symlink throws when the path exists, so the file goes first. The path stays and
         // its type turns from file to link, hence one "changed" line and no pair of "gone" and
         // "new".
         fs::remove(d.file("VRS"));
         fs::create_symlink("CACHE00.DMP", d.file("VRS"));
       }, {"changed: VRS"}},
      // Permissions are no part of the content; a run as root could change them without harm.
      {"permissions only", [](const auto& d) { fs::permissions(d.file("VRS"), fs::perms::owner_read); }, {}},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.name);
    test_support::TempDir dir;
    // Eleven bytes, as many as in the "MM20 cache!" of the one-byte row: the size stays equal
    // there, so the checksum has to show the change.
    dir.write("CACHE00.DMP", "MM20 cache.");
    dir.write("VRS", std::string(100, '\0'));
    fs::create_directories(dir.file("day1/deep"));
    // Starts empty. Writing one byte must report this file alone, not the folders above it.
    dir.write("day1/deep/x", "");
    const triage_test::FolderSnapshot before = triage_test::snapshot(dir.path());
    change.apply(dir);
    EXPECT_EQ(triage_test::differences(before, triage_test::snapshot(dir.path())), change.expected);
  }
}

TEST(FolderSnapshot, AllowsOnlyTheNamedNewFolder) {
  test_support::TempDir dir;
  dir.write("VRS", "v");
  const triage_test::FolderSnapshot before = triage_test::snapshot(dir.path());
  fs::create_directories(dir.file("case-triage/work"));
  dir.write("case-triage/summary.txt", "s");
  dir.write("case-triage-other", "o");
  // The allowed name covers case-triage itself and the two entries below it. case-triage-other
  // begins with the same letters but lies beside it, so a bare prefix comparison would hide it.
  EXPECT_EQ(triage_test::differences(before, triage_test::snapshot(dir.path()), "case-triage"),
            std::vector<std::string>{"new: case-triage-other"});
}

}  // namespace
