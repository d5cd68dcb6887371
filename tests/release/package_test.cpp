// The Debian package: its control fields, the files it installs, and its programs run from the
// unpacked tree.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "tests/release/package_fixture.hpp"
#include "tests/release/suite_programs.hpp"
#include "tests/support/cp932.hpp"
#include "tests/support/run_program.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

using Package = release::PackageTest;

// Reduces a Depends field to bare package names by cutting each item at its first blank. For
// example "lhasa, libstdc++6 (>= 9)" gives lhasa and libstdc++6. An item without a version has no
// blank after its name and is kept whole. Of alternatives written "a | b" only the first stays.
std::vector<std::string> dependencies(const std::string& depends) {
  std::vector<std::string> names;
  std::istringstream in(depends);
  for (std::string item; std::getline(in, item, ',');) {
    item.erase(0, item.find_first_not_of(' '));
    names.push_back(item.substr(0, item.find(' ')));
  }
  return names;
}

TEST_F(Package, ControlNamesTheSuiteItsMaintainerAndTheArchiver) {
  EXPECT_EQ(field("Package"), "dumpsuite");
  EXPECT_EQ(field("Version"), SUITE_PACKAGE_VERSION);
  EXPECT_EQ(field("Maintainer"), "dumpsuite authors <dumpsuite@example.org>");
  // The version bounds depend on the machine that builds the package, so the test looks for names
  // only and lets other dependencies stand beside them.
  const std::vector<std::string> depends = dependencies(field("Depends"));
  // packjoin cannot unpack an archive without lhasa; the C++ runtime comes from shlibdeps.
  EXPECT_NE(std::find(depends.begin(), depends.end(), "lhasa"), depends.end()) << field("Depends");
  EXPECT_NE(std::find(depends.begin(), depends.end(), "libstdc++6"), depends.end()) << field("Depends");
}

TEST_F(Package, InstallsProgramsPagesAndCompletionsBelowUsr) {
  const std::string root = extract();
  // The whole list is compared, so a file or folder that strays outside /usr fails here as well as
  // a missing one.
  EXPECT_EQ(release::folder_names(root), std::vector<std::string>{"usr"});
  // folder_names sorts what it finds while program_names keeps the build's order, so this also
  // requires the build to list its programs in name order.
  EXPECT_EQ(release::folder_names(root + "/usr/bin"), release::program_names());
  EXPECT_EQ(release::folder_names(root + "/usr/share"), (std::vector<std::string>{"bash-completion", "doc", "lintian", "man"}));
  EXPECT_EQ(release::folder_names(root + "/usr/share/man/man1"), release::installed_page_names());
}

// Debian's own files: the licence, the changelog as the source tree keeps it, and the override
// of the one lintian tag that does not apply outside the Debian archive.
TEST_F(Package, CarriesCopyrightChangelogAndLintianOverride) {
  const std::string root = extract();
  const std::string doc = root + "/usr/share/doc/dumpsuite/";
  EXPECT_EQ(release::folder_names(doc), (std::vector<std::string>{"changelog.Debian.gz", "copyright"}));
  const std::string copyright = release::read_file(doc + "copyright");
  EXPECT_NE(copyright.find("License: Expat\n Permission is hereby granted"), std::string::npos) << copyright;
  EXPECT_NE(copyright.find("\n .\n The above copyright notice"), std::string::npos) << copyright;
  // With -dc gzip writes the text to standard output and leaves the unpacked tree as it was. The
  // comparison below is byte for byte.
  const auto changelog = test_support::run_program(GZIP_PROGRAM, {"-dc", doc + "changelog.Debian.gz"}, "");
  EXPECT_EQ(changelog.status, 0);
  EXPECT_EQ(changelog.out, release::read_file(std::string(SUITE_SOURCE_DIR) + "/cmake/debian/changelog"));
  EXPECT_EQ(release::folder_names(root + "/usr/share/lintian/overrides"), std::vector<std::string>{"dumpsuite"});
}

// What each program says when the engineer starts it with no work to do. "%PROGRAM%" stands for
// the path it was started by.
struct UsageRow {
  std::string program;
  std::vector<std::string> args;
  // Text given to the program on its standard input.
  std::string input;
  std::string out;
  std::string err;
  int status;
};

// Rows of one program must stand together and the programs in name order, since the test drops
// only adjacent repeats before it compares the names with the build's list.
std::vector<UsageRow> usage_rows() {
  // loopdiag and loopdiag2 share this text except for the line about -P, which only loopdiag
  // prints. "%PATH%" holds its place between -C and -L.
  const std::string loopdiag_options =
      "option:\n"
      "  -Cn : n is CTL#. [2] is all.\n"
      "%PATH%"
      "  -Ln : n is Loop#. [2] is all.\n"
      "  -cn : Output type. [0]:Obstacle analysis.1:All data.2:current data\n"
      "  -an : Output Level. [0]:Best 1 output.1:All data of an analysis result.\n"
      "  -on : Offset(Default:0x464540)\n"
      "  -h  : Help. This message.\n"
      "\n";
  // Fills the one "%PATH%" mark, whose length is the 6. An empty path_line removes the mark and
  // leaves no blank line, as loopdiag2 needs. "%PROGRAM%" stays in the text until the test knows
  // the path.
  auto loopdiag_usage = [&](const std::string& path_line, const std::string& version) {
    std::string text = "Usage : %PROGRAM% [option]\n" + loopdiag_options + "Program Version : " + version + "\n";
    return text.replace(text.find("%PATH%"), 6, path_line);
  };
  return {
      {"autocarve", {}, "", "Auto dump file open error\n", "", 255},
      {"dumpcarve", {}, "",
       "dumpcarve -[wfz]\n"
       "    w:WEB OUTPUT DMP\n"
       "    f:FD OUTPUT DMP\n"
       "    z:AUTO DMP OUTPUT DMP\n",
       "", 0},
      {"dumptriage", {}, "", "", "dumptriage : . : no dump file recognised (0 other files)\n", 3},
      {"hardflag", {}, "", "", "", 0},
      {"keycode", {}, "", "", "", 0},
      {"keycode", {}, "z\n", "", "", 35},
      {"loopdiag", {"-h"}, "", "", loopdiag_usage("  -Pn : n is Path#. [2] is all.\n", "Ver.-1.2"), 1},
      {"loopdiag2", {"-h"}, "", "", loopdiag_usage("", "Ver.-2.1(QZ330E)"), 1},
      {"packjoin", {}, "", "No such lha files\n", "", 1},
      {"ringview", {}, "",
       "Usage : %PROGRAM% [-c] trc_dmp_files\n"
       "  -c  : Hex code output mode(default:japanese output)\n"
       "  -t  : Time header not output mode\n"
       "  -s  : Sort by Total Number only mode\n" +
           test_support::cp932("  -pn : n はパワーオン回数、指定されたパワーオン回数のトレースだけマージする。\n"),
       "", 1},
      {"ringweave", {}, "", "",
       "Host Command Trace Analysis tool     Ver 2.01\n"
       "Disk array maintenance suite, early trace merger; free for field engineering use\n"
       "\n"
       "Usage : ringweave [-c] [-t] [-pn] [-qz220] [-o output_file] [input_file1] [input_file2]\n"
       "  options\n"
       "    -c             : display the result in Hexagonal code.\n"
       "    -t             : not display time header.\n"
       "    -pn            : display the result which occurred on specified \n"
       "                     power on count \"n\". (n = power on count)\n"
       "    -qz220         : for qz220 trace file.\n"
       "    -o output_file : output the result to specified \"output_file\".\n"
       "                     (output_file = output file name)\n",
       1},
  };
}

// Replaces each mark, whose length is the 9, and returns a text without one unchanged, such as
// ringweave's usage, which names the program plainly. The search restarts at the front each time,
// so path must not contain the mark itself, or the loop would not end.
std::string with_program(std::string text, const std::string& path) {
  for (std::size_t at; (at = text.find("%PROGRAM%")) != std::string::npos;) text.replace(at, 9, path);
  return text;
}

TEST_F(Package, EveryProgramRunsFromTheUnpackedRoot) {
  const std::string bin = extract() + "/usr/bin/";
  const std::vector<UsageRow> rows = usage_rows();
  std::vector<std::string> covered;
  for (const UsageRow& row : rows) covered.push_back(row.program);
  // Eleven rows become ten names here, because keycode has two: one with empty input and one with
  // "z", which ends with status 35.
  covered.erase(std::unique(covered.begin(), covered.end()), covered.end());
  // Fatal and ahead of the runs: a program added to the build without a row stops the test instead
  // of going untested.
  ASSERT_EQ(covered, release::program_names()) << "every program of the package has its rows";
  for (const UsageRow& row : rows) {
    SCOPED_TRACE(row.program);
    test_support::TempDir work;  // an empty folder: no dump to find, nothing to unpack
    // The full path is both what is run and what the usage texts must show, because ringview and
    // the two loopdiag programs print the path they were started by.
    const std::string path = bin + row.program;
    const auto result = test_support::run_program(path, row.args, work.path(), row.input);
    EXPECT_EQ(result.status, row.status);
    EXPECT_EQ(result.out, with_program(row.out, path));
    EXPECT_EQ(result.err, with_program(row.err, path));
    EXPECT_EQ(work.names(), std::vector<std::string>{}) << "a program left files in an empty folder";
  }
}

}  // namespace
