// The inventory of whole dump folders as the generator writes them, one of every kind, and of
// the entries that are no dump file at all.
#include "triage/inventory.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "tests/support/temp_dir.hpp"
#include "tests/triage/folder_snapshot.hpp"
#include "tools/gen/triage_folder.hpp"

namespace {

namespace fs = std::filesystem;

// Renders an entry as "path kind", in the same form as expected(), so that the two lists compare
// as text. The generation is added for early traces alone.
std::string listed(const triage::InputFile& input) {
  std::string text = input.path + " " + std::string(triage::kind_name(input.what.kind));
  if (input.what.kind == triage::InputKind::early_trace) text += " " + std::string(triage::generation_name(input.what.generation));
  return text;
}

// The generator's side of the comparison. A generation is appended whenever the generator gives
// one, so one set for any other kind than an early trace makes the lists differ.
std::string expected(const gen::TriageInput& input) {
  return input.path + " " + input.kind + (input.generation.empty() ? "" : " " + input.generation);
}

// Uses EXPECT_TRUE because the ASSERT macros return without a value and do not compile in a
// function that returns one. After a failure the test goes on with whatever the inventory holds.
triage::Inventory inventory_of(const std::string& folder, const std::vector<triage::SkippedFolder>& skip = {}) {
  triage::Inventory inventory;
  std::string error;
  EXPECT_TRUE(triage::take_inventory(folder, skip, inventory, error)) << error;
  return inventory;
}

TEST(Inventory, RecognisesEveryGeneratedFolderAsItWasWritten) {
  for (const gen::TriageFolderKind& kind : gen::triage_folder_kinds()) {
    SCOPED_TRACE(kind.name);
    test_support::TempDir dir;
    const std::optional<gen::TriageFolder> facts = gen::write_triage_folder(kind.name, dir.path(), 11);
    ASSERT_TRUE(facts);
    // Taken after the generator has written and before the inventory reads, so that the comparison
    // at the end covers the inventory alone.
    const triage_test::FolderSnapshot before = triage_test::snapshot(dir.path());
    const triage::Inventory inventory = inventory_of(dir.path());

    std::vector<std::string> found, wanted;
    for (const triage::InputFile& input : inventory.inputs) found.push_back(listed(input));
    for (const gen::TriageInput& input : facts->inputs) wanted.push_back(expected(input));
    // Just the wanted list is sorted. found keeps the order that take_inventory gave, so the
    // comparison also checks that the inputs come sorted.
    std::sort(wanted.begin(), wanted.end());
    EXPECT_EQ(found, wanted);

    std::vector<std::string> unrecognised;
    for (const triage::UnrecognisedFile& file : inventory.unrecognised) unrecognised.push_back(file.path);
    std::vector<std::string> unrecognised_wanted = facts->unrecognised;
    std::sort(unrecognised_wanted.begin(), unrecognised_wanted.end());
    EXPECT_EQ(unrecognised, unrecognised_wanted);
    for (const std::string& deep : facts->ignored) {
      EXPECT_FALSE(std::any_of(inventory.inputs.begin(), inventory.inputs.end(),
                               [&](const triage::InputFile& f) { return f.path == deep; }))
          << deep << " lies two folders down";
    }
    EXPECT_EQ(triage_test::differences(before, triage_test::snapshot(dir.path())), std::vector<std::string>{});
  }
}

TEST(Inventory, ListsWhatIsNoRegularFileWithoutOpeningIt) {
  test_support::TempDir dir;
  dir.write("VRS", std::string(10, '\0'));
  // Opening a pipe for reading would wait for a writer forever.
  ASSERT_EQ(mkfifo(dir.file("VRS0.DMP").c_str(), 0644), 0);
  // Both targets are relative to the link's own folder: "VRS" is the file beside it and "." is the
  // dump folder itself, which a walk that followed links would enter again.
  fs::create_symlink("VRS", dir.file("vrs1.dmp"));
  fs::create_symlink(".", dir.file("loop"));
  const triage::Inventory inventory = inventory_of(dir.path());
  ASSERT_EQ(inventory.inputs.size(), 2u);
  EXPECT_EQ(inventory.inputs[0].path, "VRS");
  EXPECT_EQ(inventory.inputs[1].path, "vrs1.dmp");  // a link to a file is that file
  ASSERT_EQ(inventory.unrecognised.size(), 2u);
  EXPECT_EQ(inventory.unrecognised[0].path, "VRS0.DMP");
  EXPECT_EQ(inventory.unrecognised[0].reason, "not a regular file");
  EXPECT_EQ(inventory.unrecognised[1].path, "loop");  // a link to a folder is not followed
}

TEST(Inventory, PassesOverTheReportFolderInsideTheDump) {
  test_support::TempDir dir;
  dir.write("VRS", "v");
  fs::create_directory(dir.file("case-triage"));
  dir.write("case-triage/VRS", "v");
  struct stat status {};
  ASSERT_EQ(stat(dir.file("case-triage").c_str(), &status), 0);
  // Without a skip list both VRS files count, which shows that the single input below results from
  // the skipping. The folder to skip is given by device and inode, not by path.
  EXPECT_EQ(inventory_of(dir.path()).inputs.size(), 2u);
  const triage::Inventory inventory = inventory_of(dir.path(), {{status.st_dev, status.st_ino}});
  ASSERT_EQ(inventory.inputs.size(), 1u);
  EXPECT_EQ(inventory.inputs[0].path, "VRS");
}

TEST(Inventory, AFolderThatCannotBeListedIsAnError) {
  triage::Inventory inventory;
  std::string error;
  EXPECT_FALSE(triage::take_inventory("/nonexistent/dump", {}, inventory, error));
  // The error joins the path and the system's text for the failure with " : ".
  EXPECT_EQ(error, "/nonexistent/dump : No such file or directory");
}

}  // namespace
