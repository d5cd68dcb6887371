// The command line and the input file of both programs, run as the engineer runs them.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "loopdiag/run.hpp"
#include "tests/loopdiag/loop_fixture.hpp"
#include "tests/support/capture.hpp"
#include "tests/support/cli_row.hpp"
#include "tests/support/row_name.hpp"

namespace {

using loop_test::kCtl;
using test_support::CliRow;
using test_support::TempDir;

// Checks loopdiag and loopdiag2 against tables of rows, each giving a folder setup, arguments,
// both output texts and the exit status. Small helpers compose the expected reports, and two
// tables, one for options and one for the choice of input file, feed the same parameterised test.
// The last test calls the program's run function inside the test process instead, so that it can
// hand it an output that fails. The constants are initialised from top to bottom and the tables
// use the earlier ones, so keep that order.
const std::string kDashes = "----------------------------------------------------------\n\n";

// One block of the report for a combination without a finding. Blocks follow each other with
// nothing between them, so longer reports are made by joining these strings.
std::string no_error(int ctl, int path, int loop) {
  return "<<<<< Obstacle part specialization result : CTL#" + std::to_string(ctl) + "/PATH#" + std::to_string(path) +
         "/LOOP#" + std::to_string(loop) + " >>>>>\nThere is no error.\n" + kDashes;
}

// The clean isolation result of every combination of CTL ctl (-1: both).
std::string all_clean(int paths, int only_ctl = -1) {
  // The order of the loops is the order of the report: CTL outermost, loop innermost. all_clean(2)
  // gives 2 * 2 * 2 = 8 blocks, all_clean(1) gives 4, and all_clean(2, 1) gives the 4 blocks of
  // CTL 1.
  std::string text;
  for (int ctl = 0; ctl < 2; ++ctl) {
    for (int path = 0; path < paths; ++path) {
      for (int loop = 0; loop < 2; ++loop) {
        if (only_ctl < 0 || ctl == only_ctl) text += no_error(ctl, path, loop);
      }
    }
  }
  return text;
}

// The first line holds the path the program is started by, so it is worked out at run time. The
// one-path model has no -P option, and its usage leaves that line out.
std::string usage(const std::string& program, bool with_path, const std::string& version) {
  return "Usage : " + test_support::program_path(program) + " [option]\n" +
         "option:\n"
         "  -Cn : n is CTL#. [2] is all.\n" +
         (with_path ? "  -Pn : n is Path#. [2] is all.\n" : "") +
         "  -Ln : n is Loop#. [2] is all.\n"
         "  -cn : Output type. [0]:Obstacle analysis.1:All data.2:current data\n"
         "  -an : Output Level. [0]:Best 1 output.1:All data of an analysis result.\n"
         "  -on : Offset(Default:0x464540)\n"
         "  -h  : Help. This message.\n"
         "\nProgram Version : Ver.-" +
         version + "\n";
}

const std::string kUsage = usage("loopdiag", true, "1.2");
const std::string kUsage2 = usage("loopdiag2", false, "2.1(QZ330E)");
// Messages are kept letter for letter as the program prints them, spelling included. A correction
// here without one in the program would fail the rows that use them.
const std::string kNotFound =
    "Trace file not find...\nTrace file is...\n  VRS0.DMP\n  VRS1.DMP\n  VRS\n"
    "Please perform in the foler with a TRACE file.\n";
const std::string kShortRead = "Cannot be read to data.\nProcessing is interrupted.\n";
const std::string kCtlMessage = "-Cn : 0 , 1 or 2 that it can specify.\n";
// Help comes from the program records themselves, so the rows check when and where it is printed
// and not its wording.
const std::string kHelp(loopdiag::kProgram.help);
const std::string kHelp2(loopdiag::kProgram2.help);
// The version is asked of the suite, so a new release needs no change here.
const std::string kVersion = "loopdiag (dumpsuite) " + std::string(common::suite_version()) + "\n";

// Has the same heading as no_error, with the finding in place of the clean line: ctl_line(0, 0, 0,
// 1) holds "Error #1.CTL-0".
std::string ctl_line(int ctl, int path, int loop, int number) {
  return "<<<<< Obstacle part specialization result : CTL#" + std::to_string(ctl) + "/PATH#" + std::to_string(path) +
         "/LOOP#" + std::to_string(loop) + " >>>>>\nError #" + std::to_string(number) + ".CTL-" + std::to_string(ctl) +
         "\n" + kDashes;
}

using Setup = std::function<void(const TempDir&)>;

// An area of default values holds no errors, so reports on it are made of no_error blocks alone.
// Rows about options use it to keep the data out of the result.
void zero_vrs(const TempDir& dir) { loop_test::put_dump(dir, "VRS", gen::LoopArea{}, common::Storage::big_endian); }

// A VRS whose file is `length` bytes: the start of an area at the default offset.
Setup vrs_of_length(std::size_t length) {
  // The length is captured by value, because the setup runs long after vrs_of_length has returned.
  return [length](const TempDir& dir) {
    const gen::Bytes file = gen::loop_dump_file(gen::LoopArea{}, common::Storage::big_endian);
    // The length may not exceed the size of the generated file, since the end iterator would then
    // lie past its data.
    dir.write("VRS", loop_test::text_of(gen::Bytes(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(length))));
  };
}

// An area whose CTL 0, path 0, loop 0 CTL block saw link errors, stored at byte `offset` of VRS.
Setup ctl_link_area_at(std::size_t offset) {
  return [offset](const TempDir& dir) {
    // A single finding at a known place: a run that reads the right offset reports error 1 for CTL
    // 0, path 0, loop 0, and one that reads elsewhere does not.
    const gen::LoopArea area = loop_test::area_with(loopdiag::kTwoPathModel, {{0, 0, 0, kCtl, {0, 0, 3, 0}}});
    dir.write("VRS", loop_test::text_of(gen::loop_dump_file(area, common::Storage::big_endian, offset)));
  };
}

// A row of loopdiag or loopdiag2 in the folder that setup makes (an empty one when it is null).
CliRow row(const char* name, const char* program, std::vector<std::string> args, Setup setup, std::string out,
           std::string err, int status) {
  // Designated initialisers have to follow the order in which CliRow declares its members. In the
  // parameters of row, out and err are neighbours of the same type, so swapping them would still
  // compile.
  return {.name = name,
          .program = program,
          .prepare = std::move(setup),
          .args = std::move(args),
          .out = std::move(out),
          .err = std::move(err),
          .status = status};
}

constexpr std::size_t kOffset = gen::kLoopAreaOffset;

// Status 0 goes with a finished run, even when an option value was out of range and replaced; 1
// goes with the usage text, and 2 with input that was not found or was too short. The area is
// 16640 bytes long, and the one-path model needs 16640 - 2080 = 14560 of them, hence the rows one
// byte below each. The three spellings of the offset are one number: 0x464540 = 4605248 = octal
// 21442500.
const std::vector<CliRow> kRows = {
    row("no arguments isolate every combination", "loopdiag", {}, zero_vrs, all_clean(2), "", 0),
    row("out-of-range CTL is reported and both are shown", "loopdiag", {"-C3"}, zero_vrs, all_clean(2), kCtlMessage, 0),
    row("CTL without digits selects CTL 0", "loopdiag", {"-C"}, zero_vrs, all_clean(2, 0), "", 0),
    row("digits end at the first other character", "loopdiag", {"-C1x"}, zero_vrs, all_clean(2, 1), "", 0),
    row("blanks and a sign before the digits", "loopdiag", {"-C +1"}, zero_vrs, all_clean(2, 1), "", 0),
    row("negative CTL", "loopdiag", {"-C-1"}, zero_vrs, all_clean(2), kCtlMessage, 0),
    // 2^32 must not wrap round to CTL 0.
    row("CTL beyond 32 bits", "loopdiag", {"-C4294967296"}, zero_vrs, all_clean(2), kCtlMessage, 0),
    row("later option wins", "loopdiag", {"-C0", "-C1", "-P0", "-L0"}, zero_vrs, no_error(1, 0, 0), "", 0),
    row("messages in option order", "loopdiag", {"-P5", "-L7", "-C0", "-P0", "-L0"}, zero_vrs, no_error(0, 0, 0),
        "-Pn : 0 , 1 or 2 that it can specify.\n-Ln : 0 , 1 or 2 that it can specify.\n", 0),
    row("level 2 builds the scores and prints nothing", "loopdiag", {"-a2"}, zero_vrs, "", "", 0),
    row("level 3 falls back to the isolation", "loopdiag", {"-a3", "-C0", "-P0", "-L0"}, zero_vrs, no_error(0, 0, 0),
        "-an : 0 or 1 that it can specify.\n", 0),
    row("type 3 falls back to the analysis", "loopdiag", {"-c3", "-C0", "-P0", "-L0"}, zero_vrs, no_error(0, 0, 0),
        "-cn : 0 , 1 or 2 that it can specify.\n", 0),
    row("words without a minus are ignored", "loopdiag", {"VRS0.DMP", "-C0", "-P1", "-L1"}, zero_vrs, no_error(0, 1, 1),
        "", 0),
    row("unknown letter", "loopdiag", {"-x"}, zero_vrs, "", kUsage, 1),
    row("nothing after -h is looked at", "loopdiag", {"-P1", "-h", "-C5"}, zero_vrs, "", kUsage, 1),
    row("lone minus sign", "loopdiag", {"-"}, zero_vrs, "", kUsage, 1),
    row("usage comes before the input search", "loopdiag", {"-h"}, nullptr, "", kUsage, 1),
    row("one-path model has no path option", "loopdiag2", {"-P0"}, zero_vrs, "", kUsage2, 1),
    row("one-path model reports path 0", "loopdiag2", {}, zero_vrs, all_clean(1), "", 0),
    row("no input file", "loopdiag", {}, nullptr, "", kNotFound, 2),
    row("no input file, one-path model", "loopdiag2", {"-c1"}, nullptr, "", kNotFound, 2),
    row("area one byte short", "loopdiag", {}, vrs_of_length(kOffset + 16639), "", kShortRead, 2),
    row("offset past the end of the file", "loopdiag", {"-o0x7fffffff"}, zero_vrs, "", kShortRead, 2),
    // Offsets the file cannot have must not fall back to reading from its start.
    row("offset beyond 32 bits", "loopdiag", {"-o0x100000000"}, vrs_of_length(kOffset + 16640), "", kShortRead, 2),
    row("negative offset", "loopdiag", {"-o-1"}, vrs_of_length(kOffset + 16640), "", kShortRead, 2),
    row("offset in hexadecimal", "loopdiag", {"-o0x464540", "-C0", "-P0", "-L0"}, ctl_link_area_at(0x464540),
        ctl_line(0, 0, 0, 1), "", 0),
    row("offset in decimal", "loopdiag", {"-o4605248", "-C0", "-P0", "-L0"}, ctl_link_area_at(0x464540),
        ctl_line(0, 0, 0, 1), "", 0),
    row("offset in octal", "loopdiag", {"-o021442500", "-C0", "-P0", "-L0"}, ctl_link_area_at(0x464540),
        ctl_line(0, 0, 0, 1), "", 0),
    row("default offset is not the one the usage names", "loopdiag", {"-C0", "-P0", "-L0"}, ctl_link_area_at(0x464540),
        no_error(0, 0, 0), "", 0),
    row("offset zero", "loopdiag2", {"-o0", "-C0", "-L0"}, ctl_link_area_at(0), ctl_line(0, 0, 0, 1), "", 0),
    // The one-path model reads only the path-0 records; the last of them ends 2080 bytes
    // before the end of the area.
    row("one-path model reads past path-1 records", "loopdiag2", {"-a2"}, vrs_of_length(kOffset + 14560), "", "", 0),
    row("one-path model short in its last record", "loopdiag2", {"-a2"}, vrs_of_length(kOffset + 14559), "", kShortRead,
        2),
    row("two-path model needs the whole area", "loopdiag", {"-a2"}, vrs_of_length(kOffset + 14560), "", kShortRead, 2),
    // The suite's own options: answered before any letter option is read, or taken out of the line.
    row("help on standard output", "loopdiag", {"--help"}, nullptr, kHelp, "", 0),
    row("help wins over an unknown letter", "loopdiag", {"-x", "--help", "-C9"}, zero_vrs, kHelp, "", 0),
    row("help of the one-path model", "loopdiag2", {"--help"}, nullptr, kHelp2, "", 0),
    row("version", "loopdiag", {"-c1", "--version"}, zero_vrs, kVersion, "", 0),
    row("JSON without an input file", "loopdiag", {"--json"}, nullptr, "", kNotFound, 2),
    row("JSON of a short area", "loopdiag2", {"--json"}, vrs_of_length(kOffset + 14559), "", kShortRead, 2),
    row("JSON takes no value", "loopdiag", {"--json=yes"}, zero_vrs, "", "--json : takes no value.\n" + kUsage, 1),
    row("JSON after -h is the usage", "loopdiag", {"-h", "--json"}, zero_vrs, "", kUsage, 1),
    row("JSON with an unknown letter is the usage", "loopdiag2", {"--json", "-P0"}, zero_vrs, "", kUsage2, 1),
    row("a longer word is an unknown letter", "loopdiag", {"--jsonl"}, zero_vrs, "", kUsage, 1),
};

class LoopdiagCommandLine : public test_support::CliRowTest {};
// The one test body for both tables; a new row needs no code here.
TEST_P(LoopdiagCommandLine, Run) { test_support::run_row(GetParam()); }
// The prefix keeps these tests apart from those of the second table, which uses the same fixture.
INSTANTIATE_TEST_SUITE_P(Options, LoopdiagCommandLine, testing::ValuesIn(kRows), test_support::RowName{});

// The dump found first decides what is read, and how its words are ordered.
gen::LoopArea ctl_link_area(int ctl) {
  // The CTL number serves as the mark of a dump: rows put the error in CTL 0 of one file and CTL 1
  // of another, and the report then tells which file was read.
  return loop_test::area_with(loopdiag::kTwoPathModel, {{ctl, 0, 0, kCtl, {0, 0, 3, 0}}});
}

// With one path and one loop chosen, the report has two blocks, CTL 0 before CTL 1, and just one
// of them carries the error.
const std::string kNamesCtl0 = ctl_line(0, 0, 0, 1) + no_error(1, 0, 0);
const std::string kNamesCtl1 = no_error(0, 0, 0) + ctl_line(1, 0, 0, 1);

// -P0 and -L0 cut the report to two blocks, while CTL stays at both so that either mark can show.
CliRow input_row(const char* name, Setup setup, const std::string& out) {
  return row(name, "loopdiag", {"-P0", "-L0"}, std::move(setup), out, "", 0);
}

// The storage goes with the name: the .DMP files are written word-swapped and VRS big-endian,
// whatever the letter case. The program has to choose the word order by the file it opened.
const std::vector<CliRow> kInputRows = {
    input_row(
        "VRS0.DMP before VRS, its words reversed",
        [](const TempDir& dir) {
          // Both files are valid and differ in the marked CTL, so reading the wrong one changes
          // the report instead of ending in an error.
          loop_test::put_dump(dir, "VRS0.DMP", ctl_link_area(0), common::Storage::word_swapped);
          loop_test::put_dump(dir, "VRS", ctl_link_area(1), common::Storage::big_endian);
        },
        kNamesCtl0),
    input_row(
        "VRS1.DMP before VRS",
        [](const TempDir& dir) {
          // VRS is written first here, so the expected choice cannot come from the order in which
          // the files were made.
          loop_test::put_dump(dir, "VRS", ctl_link_area(0), common::Storage::big_endian);
          loop_test::put_dump(dir, "VRS1.DMP", ctl_link_area(1), common::Storage::word_swapped);
        },
        kNamesCtl1),
    input_row(
        "names in lower case",
        [](const TempDir& dir) {
          // This is the only dump in the folder, so a search that minds letter case would end with
          // the message that no file was found.
          loop_test::put_dump(dir, "vrs0.dmp", ctl_link_area(1), common::Storage::word_swapped);
        },
        kNamesCtl1),
    input_row(
        "a folder of the first name is passed over",
        [](const TempDir& dir) {
          // A failed ASSERT leaves only this lambda, which has to return void for it to compile.
          ASSERT_EQ(::mkdir(dir.file("VRS0.DMP").c_str(), 0755), 0);
          loop_test::put_dump(dir, "Vrs", ctl_link_area(0), common::Storage::big_endian);
        },
        kNamesCtl0),
    input_row(
        "a FIFO of the first name is passed over at once",
        [](const TempDir& dir) {
          // Nothing writes to this FIFO, so an ordinary blocking open for reading would never
          // return.
          ASSERT_EQ(::mkfifo(dir.file("VRS0.DMP").c_str(), 0644), 0);
          loop_test::put_dump(dir, "VRS", ctl_link_area(0), common::Storage::big_endian);
        },
        kNamesCtl0),
};

INSTANTIATE_TEST_SUITE_P(InputFile, LoopdiagCommandLine, testing::ValuesIn(kInputRows), test_support::RowName{});

// What could not be written to standard output ends the run with status 2 and one message,
// whether the report is text or JSON.
TEST(LoopdiagOutput, AFailedStandardOutputEndsWithStatus2) {
  // On Linux, writes to /dev/full fail as if the disk were full, while opening it succeeds. That
  // gives a write error without filling anything.
  const int full = ::open("/dev/full", O_WRONLY);
  ASSERT_GE(full, 0);
  for (const common::Program* program : {&loopdiag::kProgram, &loopdiag::kProgram2}) {
    for (const char* option : {"-c1", "--json"}) {
      SCOPED_TRACE(std::string(program->name) + " " + option);
      TempDir dir;
      zero_vrs(dir);
      // Starts at a value other than the expected one, so a run that never sets the status fails
      // the check.
      int status = -1;
      // Only the error stream is captured; the report goes to the full device, so the text
      // compared below is the message alone.
      const std::string err = test_support::capture([&](common::Output& err_out) {
        common::Output out(full);
        common::Streams io{nullptr, out, err_out};
        // The argument list begins with the program name, as on a real command line. The folder is
        // passed in, because the run shares the test's process and its working folder is not the
        // one with the dump.
        status = common::run_program(*program, {std::string(program->name), option}, io, common::Folder(dir.path()));
      });
      EXPECT_EQ(status, 2);
      // Compares the whole text, so a message repeated for each failed write would fail too.
      EXPECT_EQ(err, "standard output : write error\n");
    }
  }
  ::close(full);
}

}  // namespace
