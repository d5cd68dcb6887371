// The command line, the report folder it names and the rules that keep the report out of the
// dump.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/temp_dir.hpp"
#include "triage/options.hpp"
#include "triage/report_folder.hpp"

namespace {

namespace fs = std::filesystem;

// One row: the words and the error they must give, then the options they must leave. The defaults
// stand for words that were not given, so an error row needs only its first two values.
struct OptionsCase {
  std::vector<std::string> words;
  const char* error;  // "" when the words parse
  std::string dump_folder = ".";
  std::optional<std::string> report_folder = std::nullopt;
  bool one_path = false, quiet = false, force = false;
};

TEST(Options, EveryWordAndItsMistakes) {
  const std::vector<OptionsCase> cases = {
      {{}, ""},
      {{"/data/case42"}, "", "/data/case42"},
      {{"-o", "/tmp/r", "--one-path", "-q", "--force", "dump"}, "", "dump", "/tmp/r", true, true, true},
      {{"dump", "-o", "r"}, "", "dump", "r"},  // options after the folder act the same
      {{"--", "-dump-"}, "", "-dump-"},        // a folder whose name opens with "-"
      {{"-o"}, "-o needs the report folder"},
      {{"-o", ""}, "-o needs the report folder"},
      {{"a", "b"}, "one dump folder at most"},
      {{"a", "--", "b"}, "one dump folder at most"},
      {{"-x"}, "unknown option -x"},
      {{"--one_path"}, "unknown option --one_path"},
      {{""}, "the dump folder is an empty name"},
  };
  for (const OptionsCase& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.words));
    std::string error;
    const std::optional<triage::Options> options = triage::parse_options(c.words, error);
    EXPECT_EQ(error, c.error);
    // Options come back exactly when no error is expected. A mismatch ends the test here, and the
    // next line passes over the error rows, which have no fields to compare.
    ASSERT_EQ(options.has_value(), std::string(c.error).empty());
    if (!options) continue;
    EXPECT_EQ(options->dump_folder, c.dump_folder);
    EXPECT_EQ(options->report_folder, c.report_folder);
    EXPECT_EQ(options->one_path, c.one_path);
    EXPECT_EQ(options->quiet, c.quiet);
    EXPECT_EQ(options->force, c.force);
  }
}

TEST(ReportFolder, BesideTheDumpOrInTheCurrentFolderForDot) {
  // The report's name is the dump folder's plus "-triage", with a trailing slash and a leading
  // "./" dropped. "." has no name of its own, so the current folder lends its last part:
  // /home/engineer/work gives work-triage.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"/data/case42", "/data/case42-triage"}, {"/data/case42/", "/data/case42-triage"},
      {"day1", "day1-triage"},                 {"./day1", "day1-triage"},
      {".", "work-triage"},                    {"./", "work-triage"},
  };
  for (const auto& [dump, report] : cases) {
    EXPECT_EQ(triage::default_report_folder(dump, "/home/engineer/work"), report) << dump;
  }
}

TEST(ReportFolder, RefusesWhatWouldWriteIntoTheDumpOrOverAnEarlierReport) {
  test_support::TempDir dir;
  fs::create_directories(dir.file("dump"));
  dir.write("dump/VRS", "v");
  std::string error;
  // Force is on for both refusals, so they come from where the report folder lies and not from its
  // being full: first it is the dump folder itself, then the parent that contains it.
  EXPECT_FALSE(triage::prepare_report_folder(dir.file("dump"), dir.file("dump"), true, error));
  EXPECT_EQ(error, dir.file("dump") + " : the report folder holds the dump folder; choose another with -o");
  EXPECT_FALSE(triage::prepare_report_folder(dir.path(), dir.file("dump"), true, error));

  // A report folder that does not exist yet is made together with its work and steps subfolders,
  // and needs no force.
  ASSERT_TRUE(triage::prepare_report_folder(dir.file("r"), dir.file("dump"), false, error)) << error;
  EXPECT_TRUE(fs::is_directory(dir.file("r/work")));
  EXPECT_TRUE(fs::is_directory(dir.file("r/steps")));
  dir.write("r/summary.txt", "old");
  dir.write("r/work/old-step", "old");
  dir.write("r/notes.txt", "the engineer's own");
  EXPECT_FALSE(triage::prepare_report_folder(dir.file("r"), dir.file("dump"), false, error));
  EXPECT_EQ(error, dir.file("r") + " : the report folder is not empty (--force writes over an earlier report)");
  // --force clears what a triage wrote, and nothing else.
  ASSERT_TRUE(triage::prepare_report_folder(dir.file("r"), dir.file("dump"), true, error)) << error;
  EXPECT_FALSE(dir.exists("r/summary.txt"));
  EXPECT_FALSE(dir.exists("r/work/old-step"));
  EXPECT_TRUE(dir.exists("r/notes.txt"));

  dir.write("plain-file", "x");
  // Force clears an earlier report but does not put a folder in the place of a plain file.
  EXPECT_FALSE(triage::prepare_report_folder(dir.file("plain-file"), dir.file("dump"), true, error));
  EXPECT_EQ(error, dir.file("plain-file") + " : exists and is not a folder");
}

TEST(ReportFolder, WholeFilesReplaceOlderOnes) {
  test_support::TempDir dir;
  std::string error;
  // The old text is longer than the new one: a write that did not cut the file would leave 995 of
  // its 1000 bytes behind "short".
  dir.write("summary.txt", std::string(1000, 'x'));
  ASSERT_TRUE(triage::write_whole_file(dir.file("summary.txt"), "short", error)) << error;
  EXPECT_EQ(dir.read("summary.txt"), "short");
  EXPECT_EQ(dir.names(), std::vector<std::string>{"summary.txt"});  // no temporary file left
  // The parent folder is not made for the caller: the write fails, and the listing below shows
  // that it added nothing.
  EXPECT_FALSE(triage::write_whole_file(dir.file("missing/summary.txt"), "x", error));
  EXPECT_EQ(dir.names(), std::vector<std::string>{"summary.txt"});
}

}  // namespace
