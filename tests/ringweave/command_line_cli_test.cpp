// The command line, the report file and every way an input is refused.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/program.hpp"
#include "tests/ringweave/early_fixture.hpp"

namespace {

using namespace ringweave_test;

// Expected when no name follows -o. A name that is refused as a trace file's gets the first line
// alone.
const std::string kOptionOUsage =
    "-o option error \n"
    "    -o output_file : output the result to specified \"output_file\".\n"
    "                     (output_file = output file name)\n";

// Both generation messages come with status 255 and an empty output, even if another input of the
// run was good.
const std::string kAddOption =
    "Input file is trace information gathered from QZ220.\n"
    "Please add \"-qz220\" option, and execute \"ringweave.exe\" again.\n";
const std::string kDeleteOption =
    "Input file is trace information gathered from QZ110/QZ150.\n"
    "Please delete \"-qz220\" option, and execute \"ringweave.exe\" again.\n";

// A ring of one slot. The last value, 0xA1, comes back as (00a1) in the status line, and the 3
// goes into the expected text of first_entry but not into that of second_entry.
std::string one_entry(bool second_generation) {
  return status_ring({second_generation, false, 1, 0}, {{0, 7, 3, 1, 0xA1}});
}

// The listing of one_entry(false) named hcmd.00.
const std::string kOneListing =
    "Input file(s) : hcmd.00 \n\n" + power_on(1) + first_entry(7, 3, 1, 0xA1) + kEnd;

// A header and nothing else.
std::string header_only(std::uint32_t count, std::uint32_t size, bool second_generation = false) {
  // Keeps the 16 header bytes only, so a caller can append a body of its own, fitting or not, to
  // the count and size it claims.
  return status_ring({second_generation, false, count, 0, 0x1000, size}, {}).substr(0, 16);
}

TEST(CommandLineCli, OptionsAndTheirErrors) {
  // An unknown option is reported as "Invalid option -" plus the argument as typed, so -x gives
  // --x and a lone - gives --. Errors in -p and -o end the run without even the end line but with
  // status 0; a report path that is outside the folder or cannot be opened gives status 1. A trace
  // file's name is recognised behind a backslash folder too, as in out\C0-INT.txt.
  const std::vector<test_support::CliRow> cases = {
      row("no arguments", {}, {}, "", kUsage, 1),
      row("options only: just the end line", {}, {"-c", "-t"}, kEnd, "", 0),
      row("unknown letters are named and the scan goes on", {{"hcmd.00", one_entry(false)}},
          {"-x", "hcmd.00", "-"}, kOneListing, "Invalid option --x\nInvalid option --\n", 0),
      row("-qz220 must be exact", {{"hcmd.00", one_entry(false)}},
          {"-qz22", "-qz2200", "-qa220", "-QZ221", "hcmd.00"}, kOneListing,
          "Invalid option --qz22\nInvalid option --qz2200\nInvalid option --qa220\nInvalid option --QZ221\n", 0),
      row("-QZ220 in capitals", {{"hcmd.01", one_entry(true)}}, {"hcmd.01", "-QZ220"},
          "Input file(s) : hcmd.01 \n\n" + power_on(1) + second_entry(7, 1, 0xA1) + kEnd, "", 0),
      row("-p with nothing after it", {{"hcmd.00", one_entry(false)}}, {"hcmd.00", "-p"}, "",
          "-p option error \n    -pn : n = power on count\n          n1-n2, n1-, -n2\n", 0),
      row("-o as the last argument", {{"hcmd.00", one_entry(false)}}, {"hcmd.00", "-o"}, "", kOptionOUsage, 0),
      row("-o with a trace file's name", {{"hcmd.00", one_entry(false)}}, {"-o", "hcmd.txt", "hcmd.00"}, "",
          "-o option error \n", 0),
      row("-o with a trace file's name in another folder", {}, {"-oout\\C0-INT.txt"}, "", "-o option error \n", 0),
      row("-o outside the working folder", {}, {"-o", "../result.txt"}, "",
          "../result.txt : output file must lie in the working folder\n", 1),
      row("-o into a missing folder", {}, {"-o", "none/result.txt"}, "", "none/result.txt : File open error\n", 1),
  };
  test_support::run_rows(cases);
}

// --help and --version are answered before the options of the trace merger are read: no banner,
// and the other arguments, even a missing -o name, do not matter.
TEST(CommandLineCli, HelpAndVersion) {
  const std::string version = "ringweave (dumpsuite) " + std::string(common::suite_version()) + "\n";
  // The same usage text that a run without arguments sends to standard error with status 1 is
  // expected on standard output here, followed by the suite options.
  const std::string help = kUsage +
      "  suite options\n"
      "    --encoding=utf-8|cp932  : write the result in UTF-8 or in code page 932.\n"
      "    --json                  : write the result as JSON Lines, one object a line.\n"
      "    --kind=LABEL[,LABEL...] : display only the trace kinds named (HCMDTRC, ...).\n"
      "    --from=MS               : display only the entries of time MS ms or later.\n"
      "    --to=MS                 : display only the entries of time MS ms or earlier.\n"
      "    --help                  : print this text.\n"
      "    --version               : print the version of the suite.\n";
  // Neither the banner nor a report: the folder stays empty.
  const auto answered = [](const char* name, std::vector<std::string> args, const std::string& out) {
    // The empty names_after is set on purpose, to have the folder's contents compared with an
    // empty list.
    return test_support::CliRow{.name = name,
                                .program = "ringweave",
                                .args = std::move(args),
                                .out = out,
                                .names_after = std::vector<std::string>{}};
  };
  test_support::run_rows({
      answered("--help", {"--help"}, help),
      answered("--help among options and a -o without its name", {"-c", "hcmd.00", "--help", "-o"}, help),
      answered("--version", {"--version"}, version),
      answered("--version before --help", {"--version", "--help"}, version),
  });
}

// Two kinds of refusal are told apart. A bad name, a missing file or an unusable header drops that
// input with a message, and the run goes on to status 0. A file of the other generation ends the
// whole run with status 255 and no listing.
TEST(CommandLineCli, InputsThatAreRefused) {
  std::string truncated = status_ring({false, false, 3, 0}, {{0, 1, 0, 1, 1}, {1, 2, 0, 1, 2}, {2, 3, 0, 1, 3}});
  // Leaves 53 bytes: the header, two whole entries of 16 bytes and 5 bytes of the third. The
  // listing therefore shows entries 1 and 2 before the read error.
  truncated.resize(16 + 2 * 16 + 5);
  // The header promises two entries of 16 bytes and 32 bytes follow, so the ring is complete and
  // its rows fail on the entries' contents, not on the length.
  std::string ff_ring = std::string(header_only(2, 16)) + std::string(32, '\xFF');
  // Header byte 8 decides the generation: 0 means the second, anything else the first, which is
  // why an all-0xFF header counts as first. Length comes before that test: ten zero bytes have a 0
  // there and still give a read error, not the advice to add -qz220. An input refused for its
  // header is missing from the "Input file(s)" line, while a ring cut short later is still named
  // there.
  const std::vector<test_support::CliRow> cases = {
      row("a name that is no trace", {{"result.txt", one_entry(false)}, {"hcmd.00", one_entry(false)}},
          {"result.txt", "hcmd.00"}, kOneListing, "result.txt : File name error\n", 0),
      row("a file that does not exist", {{"hcmd.00", one_entry(false)}}, {"hcmd.99", "hcmd.00"}, kOneListing,
          "hcmd.99 : File open error\n", 0),
      row("names are found without regard to case", {{"HCMD.00", one_entry(false)}}, {"hcmd.00"}, kOneListing, "", 0),
      row("a second-generation file without -qz220", {{"hcmd.00", one_entry(false)}, {"hcmd.01", one_entry(true)}},
          {"hcmd.00", "hcmd.01"}, "", kAddOption, 255),
      row("a first-generation file with -qz220", {{"hcmd.01", one_entry(false)}}, {"-qz220", "hcmd.01"}, "",
          kDeleteOption, 255),
      // Entry size 256 puts 0 in header byte 8, as in the other generation's files.
      row("a first-generation entry size of 256", {{"hcmd.00", header_only(1, 256) + std::string(256, 'x')}},
          {"hcmd.00"}, "", kAddOption, 255),
      row("headers that give no ring",
          {{"hcmd.00", one_entry(false)}, {"hcmd.01", header_only(0, 16)},
           {"hcmd.03", header_only(1, 300) + std::string(300, 'x')}, {"hcmd.04", std::string(64, '\xFF')},
           {"hcmd.05", std::string(10, '\0')}, {"hcmd.06", ""}},
          {"hcmd.00", "hcmd.01", "hcmd.03", "hcmd.04", "hcmd.05", "hcmd.06"}, kOneListing,
          "hcmd.01 : entry count is 0\nhcmd.03 : entry size 300 is above 256\n"
          "hcmd.04 : entry size 4294967295 is above 256\nhcmd.05 : read error\nhcmd.06 : read error\n",
          0),
      // Only a second-generation header can hold entry size 0 (its byte 8 is 0 either way).
      row("second-generation headers that give no ring",
          {{"hcmd.01", header_only(0, 16, true)}, {"hcmd.02", header_only(1, 0, true) + "x"},
           {"hcmd.03", one_entry(true)}},
          {"-qz220", "hcmd.01", "hcmd.02", "hcmd.03"},
          "Input file(s) : hcmd.03 \n\n" + power_on(1) + second_entry(7, 1, 0xA1) + kEnd,
          "hcmd.01 : entry count is 0\nhcmd.02 : entry size is 0\n", 0),
      row("an all-0xFF header with -qz220 is of the first generation", {{"hcmd.00", std::string(64, '\xFF')}},
          {"-qz220", "hcmd.00"}, "", kDeleteOption, 255),
      row("a ring cut short ends its input with a read error", {{"hcmd.00", truncated}}, {"-t", "hcmd.00"},
          "Input file(s) : hcmd.00 \n\n" + power_on(1) + "## Status send    (0001) STAT:00, MSG:00, S_FLAG:00\n" +
              "## Status send    (0002) STAT:00, MSG:00, S_FLAG:00\n" + kEnd,
          "hcmd.00 : read error\n", 0),
      row("a second-generation .00 file shorter than its dump prefix", {{"hcmd.00", std::string(9, '\0')}},
          {"-qz220", "hcmd.00"}, kEnd, "hcmd.00 : read error\n", 0),
      // Every head is the highest key there is: nothing can be chosen.
      row("a ring of 0xFF bytes", {{"hcmd.00", ff_ring}}, {"hcmd.00"},
          "Input file(s) : hcmd.00 \n\n" + power_on(255) + kEnd, "System Error\n", 0),
      row("a ring of 0xFF bytes under a filter", {{"hcmd.00", ff_ring}}, {"-p1", "hcmd.00"},
          "Input file(s) : hcmd.00 \n\n" + kEnd, "System Error\n", 0),
  };
  test_support::run_rows(cases);
}

TEST(CommandLineCli, AtMostThirtyTwoInputs) {
  test_support::CliRow c =
      row("33 inputs", {}, {}, "Input file(s) : ", "hcmd.32 : too many input files (32 at most)\n", 0);
  // One slot with no entry written into it, so the 32 accepted files add their names but no entry
  // lines to the listing.
  const std::string unused = status_ring({false, false, 1, 0}, {});
  for (int i = 0; i < 33; ++i) {
    // Pads to two digits, giving hcmd.00 to hcmd.32.
    const std::string name = "hcmd." + std::string(i < 10 ? "0" : "") + std::to_string(i);
    c.files.emplace_back(name, unused);
    c.args.push_back(name);
    // The last file, hcmd.32, is the one over the limit: it is passed as an argument but must not
    // appear among the inputs.
    if (i < 32) c.out += name + " ";
  }
  c.out += "\n\n" + power_on(1) + kEnd;
  test_support::run_row(c);
}

TEST(CommandLineCli, ReportFile) {
  const std::string older = "older and longer text that the report replaces entirely\n";
  // The listing of the same entry under -t, which leaves out the head line.
  const std::string without_head =
      "Input file(s) : hcmd.00 \n\n" + power_on(1) + "## Status send    (00a1) STAT:00, MSG:00, S_FLAG:00\n" + kEnd;
  // Everything goes to the report: standard output stays empty, standard error has the banner.
  const auto report_row = [&](const char* name, std::vector<std::string> args, Files reports) {
    // Each row starts with an older result.txt in the folder, so replacing an existing report is
    // tested along with the option's spelling.
    test_support::CliRow r =
        row(name, {{"hcmd.00", one_entry(false)}, {"result.txt", older}}, std::move(args), "", "", 0);
    // Only the backslash row writes into this folder, but it has to exist before the program
    // starts, since a missing folder is an error.
    r.prepare = [](const test_support::TempDir& dir) { ASSERT_EQ(::mkdir(dir.file("out").c_str(), 0755), 0); };
    r.files_after = std::move(reports);
    return r;
  };
  // When a second -o takes over, first.txt is still expected, and empty: the report it started is
  // put in place although the listing goes to second.txt.
  test_support::run_rows({
      report_row("-o NAME", {"-o", "result.txt", "hcmd.00"}, {{"result.txt", kOneListing}}),
      report_row("-oNAME after the inputs", {"hcmd.00", "-oresult.txt"}, {{"result.txt", kOneListing}}),
      // RESULT.TXT is the existing result.txt on a file system that ignores case.
      report_row("-O NAME between inputs, the name taken out of them", {"-t", "-O", "RESULT.TXT", "hcmd.00", "-t"},
                 {{"result.txt", without_head}}),
      report_row("a later -o replaces the first", {"-o", "first.txt", "hcmd.00", "-o", "second.txt"},
                 {{"second.txt", kOneListing}, {"first.txt", ""}}),
      report_row("folders written with a backslash", {"-o", "out\\result.txt", "hcmd.00"},
                 {{"out/result.txt", kOneListing}}),
  });
}

// The report takes the place of whatever stood under its name, a link included, and never
// writes through it; a folder on the way that is a link is refused.
TEST(CommandLineCli, ReportFileNeverWritesThroughALink) {
  struct Case {
    const char* name;
    const char* target;  // of the link "result.txt", from the working folder
  };
  // The targets are relative to the folder of the link, so ../ leads out of work into parent,
  // where the test can look at what happened outside the working folder.
  const std::vector<Case> cases = {
      {"a link to a file outside", "../outside.txt"},
      {"a dangling link", "../missing.txt"},
      {"a link to the input", "hcmd.00"},
  };
  for (const Case& c : cases) {
    test_support::TempDir parent;
    parent.write("outside.txt", "kept\n");
    const std::string work = parent.file("work");
    ASSERT_EQ(::mkdir(work.c_str(), 0755), 0);
    parent.write("work/hcmd.00", one_entry(false));
    ASSERT_EQ(::symlink(c.target, (work + "/result.txt").c_str()), 0);
    const auto result =
        test_support::run_program(test_support::program_path("ringweave"), {"-o", "result.txt", "hcmd.00"}, work);
    EXPECT_EQ(result.err, kBanner) << c.name;
    EXPECT_EQ(result.status, 0) << c.name;
    // The link itself must be gone, replaced by a regular file. Writing through it would leave it
    // standing and change its target.
    EXPECT_FALSE(std::filesystem::is_symlink(work + "/result.txt")) << c.name;
    EXPECT_EQ(parent.read("work/result.txt"), kOneListing) << c.name;
    // Matters most for the link to hcmd.00, where a write through the link would destroy the input
    // being read.
    EXPECT_EQ(parent.read("work/hcmd.00"), one_entry(false)) << c.name;
    EXPECT_EQ(parent.read("outside.txt"), "kept\n") << c.name;
    // Catches a missing.txt created through the dangling link, or any other file left outside the
    // working folder.
    EXPECT_EQ(parent.names(), (std::vector<std::string>{"outside.txt", "work"})) << c.name;
  }

  test_support::TempDir parent;
  const std::string work = parent.file("work");
  ASSERT_EQ(::mkdir(work.c_str(), 0755), 0);
  ASSERT_EQ(::mkdir(parent.file("elsewhere").c_str(), 0755), 0);
  // Here a folder on the path is the link, not the report itself. The path looks as if it stays
  // inside work but ends in elsewhere.
  ASSERT_EQ(::symlink("../elsewhere", (work + "/out").c_str()), 0);
  const auto result = test_support::run_program(test_support::program_path("ringweave"), {"-o", "out/result.txt"}, work);
  EXPECT_EQ(result.err, kBanner + "out/result.txt : output file must lie in the working folder\n");
  EXPECT_EQ(result.status, 1);
  // The refusal must come before anything is created, not after an empty file has been left behind
  // the link.
  EXPECT_TRUE(std::filesystem::is_empty(parent.file("elsewhere")));
}

// Whatever ends the run, each report it started is in place: the listing, or empty when the run
// stopped before the listing began.
TEST(CommandLineCli, EveryReportStartedIsPutInPlace) {
  struct Case {
    const char* name;
    Files files;
    std::vector<std::string> args;
    int status;
    std::string report;
  };
  // The first three rows stop before a listing, by an option error or the wrong generation, and
  // expect an empty report; only the generation gives a status other than 0. The last row merely
  // skips the missing hcmd.07 and expects the full listing.
  const std::vector<Case> cases = {
      {"a -p error after -o", {}, {"-o", "result.txt", "-p"}, 0, ""},
      {"a second -o without a name", {}, {"-o", "result.txt", "-o"}, 0, ""},
      {"a file of the other generation", {{"hcmd.01", one_entry(true)}}, {"-o", "result.txt", "hcmd.01"}, 255, ""},
      {"messages on the way", {{"hcmd.00", one_entry(false)}}, {"-o", "result.txt", "hcmd.07", "hcmd.00"}, 0,
       kOneListing},
  };
  for (const Case& c : cases) {
    test_support::TempDir dir;
    for (const auto& [name, bytes] : c.files) dir.write(name, bytes);
    const auto result = test_support::run_program(test_support::program_path("ringweave"), c.args, dir.path());
    EXPECT_EQ(result.status, c.status) << c.name;
    EXPECT_EQ(dir.read("result.txt"), c.report) << c.name;
  }
}

TEST(CommandLineCli, InputsThatAreNoRegularFileNeverBlock) {
  test_support::TempDir dir;
  dir.write("hcmd.00", one_entry(false));
  // Nobody ever writes to this FIFO, so an ordinary blocking open for reading would wait forever.
  ASSERT_EQ(::mkfifo(dir.file("hcmd.01").c_str(), 0644), 0);
  ASSERT_EQ(::mkdir(dir.file("hcmd.02").c_str(), 0755), 0);
  const auto result = test_support::run_program(test_support::program_path("ringweave"),
                                                {"hcmd.01", "hcmd.02", "hcmd.00"}, dir.path(), "", 10);
  // The good file is the last argument, so this listing also proves that the run got past the FIFO
  // and the folder.
  EXPECT_EQ(result.out, kOneListing);
  EXPECT_EQ(result.err, kBanner + "hcmd.01 : File open error\nhcmd.02 : File open error\n");
  EXPECT_EQ(result.status, 0);
}

TEST(CommandLineCli, MessagesStayOnStandardErrorWithAReportFile) {
  test_support::TempDir dir;
  dir.write("hcmd.00", one_entry(false));
  const auto result = test_support::run_program(test_support::program_path("ringweave"),
                                                {"-x", "hcmd.00", "host.07", "-o", "result.txt"}, dir.path());
  EXPECT_EQ(result.out, "");
  // host.07 passes as a trace name and fails only on opening; a name of another form would give
  // "File name error". Although -o comes last, the messages before it stay on standard error and
  // the whole listing reaches the report.
  EXPECT_EQ(result.err, kBanner + "Invalid option --x\nhost.07 : File open error\n");
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(dir.read("result.txt"), kOneListing);
}

TEST(CommandLineCli, InputsInFoldersWithEitherSeparator) {
  test_support::TempDir dir;
  ASSERT_EQ(::mkdir(dir.file("ctl0").c_str(), 0755), 0);
  dir.write("ctl0/hcmd.00", one_entry(false));
  for (const char* name : {"ctl0\\hcmd.00", "ctl0/hcmd.00"}) {
    const auto result = test_support::run_program(test_support::program_path("ringweave"), {name}, dir.path());
    // The heading repeats the name as it was typed, separator included, although both spellings
    // open the same file. That is why kOneListing does not fit here.
    EXPECT_EQ(result.out, "Input file(s) : " + std::string(name) + " \n\n" + power_on(1) + first_entry(7, 3, 1, 0xA1) + kEnd);
    EXPECT_EQ(result.err, kBanner);
  }
}

// A full disk, as a file-size limit gives it: the older report stays, and the run fails.
TEST(CommandLineCli, AReportThatCannotBeWrittenWholeIsNotPutInPlace) {
  test_support::TempDir dir;
  std::vector<StatusEntry> entries;
  // Forty entries make the report too big for the limit below: the status lines alone are 52 bytes
  // each, 2080 in all, more than two blocks even of 1024 bytes.
  for (std::uint32_t slot = 0; slot < 40; ++slot) entries.push_back({slot, slot + 1, 0, 1, 0xA1});
  dir.write("hcmd.00", status_ring({false, false, 40, 0}, entries));
  dir.write("result.txt", "older\n");
  // Ignoring XFSZ survives the exec, so crossing the limit makes the write fail instead of killing
  // the program. "$0" is the argument after the script, the program's path, and exec makes the
  // status checked below that of ringweave itself.
  const auto result = test_support::run_program(
      "/bin/sh", {"-c", "trap '' XFSZ; ulimit -f 2; exec \"$0\" -o result.txt hcmd.00", test_support::program_path("ringweave")},
      dir.path());
  EXPECT_EQ(result.err, kBanner + "result.txt : write error\n");
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(dir.read("result.txt"), "older\n");
  // The exact list of names also rules out a partly written file left beside the old report.
  EXPECT_EQ(dir.names(), (std::vector<std::string>{"hcmd.00", "result.txt"}));
}

TEST(CommandLineCli, AFailedReportWriteIsNoSuccess) {
  struct stat full;
  // Writes to /dev/full always fail for lack of space. The device does not exist on every system,
  // so the test is skipped where it is missing.
  if (::stat("/dev/full", &full) != 0) GTEST_SKIP() << "no /dev/full";
  test_support::TempDir dir;
  dir.write("hcmd.00", one_entry(false));
  // The shell is needed only to point standard output at the device; exec then hands over to
  // ringweave, whose status is the one checked.
  const auto result = test_support::run_program(
      "/bin/sh", {"-c", "exec \"$0\" hcmd.00 > /dev/full", test_support::program_path("ringweave")}, dir.path());
  EXPECT_EQ(result.err, kBanner + "standard output : write error\n");
  EXPECT_EQ(result.status, 1);
}

}  // namespace
