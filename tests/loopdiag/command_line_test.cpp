// The command line and the input file of both programs, run as the engineer runs them.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "loopdiag/run.hpp"
#include "tests/loopdiag/loop_fixture.hpp"
#include "tests/support/capture.hpp"

namespace {

using loop_test::Count;
using loop_test::kCtl;
using test_support::TempDir;

const std::string kDashes = "----------------------------------------------------------\n\n";

std::string no_error(int ctl, int path, int loop) {
  return "<<<<< Obstacle part specialization result : CTL#" + std::to_string(ctl) + "/PATH#" +
         std::to_string(path) + "/LOOP#" + std::to_string(loop) + " >>>>>\nThere is no error.\n" + kDashes;
}

// The clean isolation result of every combination of CTL ctl (-1: both).
std::string all_clean(int paths, int only_ctl = -1) {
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
         "\nProgram Version : Ver.-" + version + "\n";
}

const std::string kUsage = usage("loopdiag", true, "1.2");
const std::string kUsage2 = usage("loopdiag2", false, "2.1(QZ330E)");
const std::string kNotFound =
    "Trace file not find...\nTrace file is...\n  VRS0.DMP\n  VRS1.DMP\n  VRS\n"
    "Please perform in the foler with a TRACE file.\n";
const std::string kShortRead = "Cannot be read to data.\nProcessing is interrupted.\n";
const std::string kCtlMessage = "-Cn : 0 , 1 or 2 that it can specify.\n";
const std::string kHelp(loopdiag::kProgram.help);
const std::string kHelp2(loopdiag::kProgram2.help);
const std::string kVersion = "loopdiag (dumpsuite) " + std::string(common::suite_version()) + "\n";

std::string ctl_line(int ctl, int path, int loop, int number) {
  return "<<<<< Obstacle part specialization result : CTL#" + std::to_string(ctl) + "/PATH#" +
         std::to_string(path) + "/LOOP#" + std::to_string(loop) + " >>>>>\nError #" + std::to_string(number) +
         ".CTL-" + std::to_string(ctl) + "\n" + kDashes;
}

using Setup = std::function<void(const TempDir&)>;

void zero_vrs(const TempDir& dir) { loop_test::put_dump(dir, "VRS", gen::LoopArea{}, common::Storage::big_endian); }

// A VRS whose file is `length` bytes: the start of an area at the default offset.
Setup vrs_of_length(std::size_t length) {
  return [length](const TempDir& dir) {
    const gen::Bytes file = gen::loop_dump_file(gen::LoopArea{}, common::Storage::big_endian);
    dir.write("VRS", loop_test::text_of(gen::Bytes(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(length))));
  };
}

// An area whose CTL 0, path 0, loop 0 CTL block saw link errors, stored at byte `offset` of VRS.
Setup ctl_link_area_at(std::size_t offset) {
  return [offset](const TempDir& dir) {
    const gen::LoopArea area = loop_test::area_with(loopdiag::kTwoPathModel, {{0, 0, 0, kCtl, {0, 0, 3, 0}}});
    dir.write("VRS", loop_test::text_of(gen::loop_dump_file(area, common::Storage::big_endian, offset)));
  };
}

struct Row {
  const char* name;
  const char* program;
  std::vector<std::string> args;
  Setup setup;
  std::string out;
  std::string err;
  int status;
};

constexpr std::size_t kOffset = gen::kLoopAreaOffset;

const std::vector<Row> kRows = {
    {"no arguments isolate every combination", "loopdiag", {}, zero_vrs, all_clean(2), "", 0},
    {"out-of-range CTL is reported and both are shown", "loopdiag", {"-C3"}, zero_vrs, all_clean(2), kCtlMessage, 0},
    {"CTL without digits selects CTL 0", "loopdiag", {"-C"}, zero_vrs, all_clean(2, 0), "", 0},
    {"digits end at the first other character", "loopdiag", {"-C1x"}, zero_vrs, all_clean(2, 1), "", 0},
    {"blanks and a sign before the digits", "loopdiag", {"-C +1"}, zero_vrs, all_clean(2, 1), "", 0},
    {"negative CTL", "loopdiag", {"-C-1"}, zero_vrs, all_clean(2), kCtlMessage, 0},
    // 2^32 must not wrap round to CTL 0.
    {"CTL beyond 32 bits", "loopdiag", {"-C4294967296"}, zero_vrs, all_clean(2), kCtlMessage, 0},
    {"later option wins", "loopdiag", {"-C0", "-C1", "-P0", "-L0"}, zero_vrs, no_error(1, 0, 0), "", 0},
    {"messages in option order", "loopdiag", {"-P5", "-L7", "-C0", "-P0", "-L0"}, zero_vrs, no_error(0, 0, 0),
     "-Pn : 0 , 1 or 2 that it can specify.\n-Ln : 0 , 1 or 2 that it can specify.\n", 0},
    {"level 2 builds the scores and prints nothing", "loopdiag", {"-a2"}, zero_vrs, "", "", 0},
    {"level 3 falls back to the isolation", "loopdiag", {"-a3", "-C0", "-P0", "-L0"}, zero_vrs, no_error(0, 0, 0),
     "-an : 0 or 1 that it can specify.\n", 0},
    {"type 3 falls back to the analysis", "loopdiag", {"-c3", "-C0", "-P0", "-L0"}, zero_vrs, no_error(0, 0, 0),
     "-cn : 0 , 1 or 2 that it can specify.\n", 0},
    {"words without a minus are ignored", "loopdiag", {"VRS0.DMP", "-C0", "-P1", "-L1"}, zero_vrs,
     no_error(0, 1, 1), "", 0},
    {"unknown letter", "loopdiag", {"-x"}, zero_vrs, "", kUsage, 1},
    {"nothing after -h is looked at", "loopdiag", {"-P1", "-h", "-C5"}, zero_vrs, "", kUsage, 1},
    {"lone minus sign", "loopdiag", {"-"}, zero_vrs, "", kUsage, 1},
    {"usage comes before the input search", "loopdiag", {"-h"}, nullptr, "", kUsage, 1},
    {"one-path model has no path option", "loopdiag2", {"-P0"}, zero_vrs, "", kUsage2, 1},
    {"one-path model reports path 0", "loopdiag2", {}, zero_vrs, all_clean(1), "", 0},
    {"no input file", "loopdiag", {}, nullptr, "", kNotFound, 2},
    {"no input file, one-path model", "loopdiag2", {"-c1"}, nullptr, "", kNotFound, 2},
    {"area one byte short", "loopdiag", {}, vrs_of_length(kOffset + 16639), "", kShortRead, 2},
    {"offset past the end of the file", "loopdiag", {"-o0x7fffffff"}, zero_vrs, "", kShortRead, 2},
    // Offsets the file cannot have must not fall back to reading from its start.
    {"offset beyond 32 bits", "loopdiag", {"-o0x100000000"}, vrs_of_length(kOffset + 16640), "", kShortRead, 2},
    {"negative offset", "loopdiag", {"-o-1"}, vrs_of_length(kOffset + 16640), "", kShortRead, 2},
    {"offset in hexadecimal", "loopdiag", {"-o0x464540", "-C0", "-P0", "-L0"}, ctl_link_area_at(0x464540),
     ctl_line(0, 0, 0, 1), "", 0},
    {"offset in decimal", "loopdiag", {"-o4605248", "-C0", "-P0", "-L0"}, ctl_link_area_at(0x464540),
     ctl_line(0, 0, 0, 1), "", 0},
    {"offset in octal", "loopdiag", {"-o021442500", "-C0", "-P0", "-L0"}, ctl_link_area_at(0x464540),
     ctl_line(0, 0, 0, 1), "", 0},
    {"default offset is not the one the usage names", "loopdiag", {"-C0", "-P0", "-L0"},
     ctl_link_area_at(0x464540), no_error(0, 0, 0), "", 0},
    {"offset zero", "loopdiag2", {"-o0", "-C0", "-L0"}, ctl_link_area_at(0), ctl_line(0, 0, 0, 1), "", 0},
    // The one-path model reads only the path-0 records; the last of them ends 2080 bytes
    // before the end of the area.
    {"one-path model reads past path-1 records", "loopdiag2", {"-a2"}, vrs_of_length(kOffset + 14560), "", "", 0},
    {"one-path model short in its last record", "loopdiag2", {"-a2"}, vrs_of_length(kOffset + 14559), "",
     kShortRead, 2},
    {"two-path model needs the whole area", "loopdiag", {"-a2"}, vrs_of_length(kOffset + 14560), "", kShortRead, 2},
    // The suite's own options: answered before any letter option is read, or taken out of the line.
    {"help on standard output", "loopdiag", {"--help"}, nullptr, kHelp, "", 0},
    {"help wins over an unknown letter", "loopdiag", {"-x", "--help", "-C9"}, zero_vrs, kHelp, "", 0},
    {"help of the one-path model", "loopdiag2", {"--help"}, nullptr, kHelp2, "", 0},
    {"version", "loopdiag", {"-c1", "--version"}, zero_vrs, kVersion, "", 0},
    {"JSON without an input file", "loopdiag", {"--json"}, nullptr, "", kNotFound, 2},
    {"JSON of a short area", "loopdiag2", {"--json"}, vrs_of_length(kOffset + 14559), "", kShortRead, 2},
    {"JSON takes no value", "loopdiag", {"--json=yes"}, zero_vrs, "", "--json : takes no value.\n" + kUsage, 1},
    {"JSON after -h is the usage", "loopdiag", {"-h", "--json"}, zero_vrs, "", kUsage, 1},
    {"JSON with an unknown letter is the usage", "loopdiag2", {"--json", "-P0"}, zero_vrs, "", kUsage2, 1},
    {"a longer word is an unknown letter", "loopdiag", {"--jsonl"}, zero_vrs, "", kUsage, 1},
};

TEST(LoopdiagCommandLine, Table) {
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.name);
    TempDir dir;
    if (row.setup) row.setup(dir);
    const test_support::RunResult result = loop_test::run(row.program, row.args, dir);
    EXPECT_EQ(result.out, row.out);
    EXPECT_EQ(result.err, row.err);
    EXPECT_EQ(result.status, row.status);
  }
}

// The dump found first decides what is read, and how its words are ordered.
TEST(LoopdiagCommandLine, InputFileChoice) {
  const loopdiag::Model& model = loopdiag::kTwoPathModel;
  const gen::LoopArea ctl0 = loop_test::area_with(model, {{0, 0, 0, kCtl, {0, 0, 3, 0}}});
  const gen::LoopArea ctl1 = loop_test::area_with(model, {{1, 0, 0, kCtl, {0, 0, 3, 0}}});
  const std::vector<std::string> args = {"-P0", "-L0"};
  const std::string names_ctl0 = ctl_line(0, 0, 0, 1) + no_error(1, 0, 0);
  const std::string names_ctl1 = no_error(0, 0, 0) + ctl_line(1, 0, 0, 1);

  struct Case {
    const char* name;
    std::function<void(const TempDir&)> setup;
    std::string out;
  };
  const Case cases[] = {
      {"VRS0.DMP before VRS, its words reversed",
       [&](const TempDir& dir) {
         loop_test::put_dump(dir, "VRS0.DMP", ctl0, common::Storage::word_swapped);
         loop_test::put_dump(dir, "VRS", ctl1, common::Storage::big_endian);
       },
       names_ctl0},
      {"VRS1.DMP before VRS",
       [&](const TempDir& dir) {
         loop_test::put_dump(dir, "VRS", ctl0, common::Storage::big_endian);
         loop_test::put_dump(dir, "VRS1.DMP", ctl1, common::Storage::word_swapped);
       },
       names_ctl1},
      {"names in lower case",
       [&](const TempDir& dir) { loop_test::put_dump(dir, "vrs0.dmp", ctl1, common::Storage::word_swapped); },
       names_ctl1},
      {"a folder of the first name is passed over",
       [&](const TempDir& dir) {
         ASSERT_EQ(::mkdir(dir.file("VRS0.DMP").c_str(), 0755), 0);
         loop_test::put_dump(dir, "Vrs", ctl0, common::Storage::big_endian);
       },
       names_ctl0},
      {"a FIFO of the first name is passed over at once",
       [&](const TempDir& dir) {
         ASSERT_EQ(::mkfifo(dir.file("VRS0.DMP").c_str(), 0644), 0);
         loop_test::put_dump(dir, "VRS", ctl0, common::Storage::big_endian);
       },
       names_ctl0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    c.setup(dir);
    const test_support::RunResult result = loop_test::run("loopdiag", args, dir);
    EXPECT_EQ(result.out, c.out);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.status, 0);
  }
}

// What could not be written to standard output ends the run with status 2 and one message,
// whether the report is text or JSON.
TEST(LoopdiagCommandLine, AFailedStandardOutputEndsWithStatus2) {
  const int full = ::open("/dev/full", O_WRONLY);
  ASSERT_GE(full, 0);
  for (const common::Program* program : {&loopdiag::kProgram, &loopdiag::kProgram2}) {
    for (const char* option : {"-c1", "--json"}) {
      SCOPED_TRACE(std::string(program->name) + " " + option);
      TempDir dir;
      zero_vrs(dir);
      int status = -1;
      const std::string err = test_support::capture([&](common::Output& err_out) {
        common::Output out(full);
        common::Streams io{nullptr, out, err_out};
        status = common::run_program(*program, {std::string(program->name), option}, io, common::Folder(dir.path()));
      });
      EXPECT_EQ(status, 2);
      EXPECT_EQ(err, "standard output : write error\n");
    }
  }
  ::close(full);
}

}  // namespace
