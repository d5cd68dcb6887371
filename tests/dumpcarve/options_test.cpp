// The option words, the input choice and the automatic trace split.
#include <gtest/gtest.h>

#include "common/program.hpp"
#include "tests/dumpcarve/cli_rows.hpp"
#include "tests/support/file_size_limit.hpp"
#include "tests/support/run_program.hpp"
#include "tests/support/temp_dir.hpp"

using namespace dumpcarve_test;

namespace {

// A web dump without a cache record: a web run cuts nothing and finds no message areas.
const std::pair<std::string, std::string> small_web = {"CACHE00.DMP", web_record_head("INFO", 4) + "abcd"};
// One line for each of the three message areas: they lie far beyond the end of this tiny file. No
// other line comes before them, because the INFO record ends exactly where the file does.
const std::string web_run = "CACHE0x.dmp : read error\nCACHE0x.dmp : read error\nCACHE0x.dmp : read error\n";

// Fills the block up to its full size, so that two of them joined form a TRAC file whose second
// block starts exactly at trace_block_size. The split copies blocks whole, so the same string is
// also the expected content of a TRCxx.DMP file.
std::string padded_block(char tag) {
  std::string block = trace_block(tag);
  block.resize(trace_block_size, '\0');
  return block;
}

std::string all_fd_lines() {
  return trace_lines(0) + trace_lines(1) + giji_lines(0) + giji_lines(1);
}

}  // namespace

// Only a -w in first place skips its neighbour: in "-w X -f" the X is passed over and -f then sets
// the mode, so the web dump alone gives "DMP File not found". In "-f -w -x" the -x is examined and
// brings the usage text. Of several mode words the last one counts.
TEST(DumpcarveOptions, WordsAreComparedWholeAndLeftToRight) {
  run_rows({
      row("no argument", {}, {}, usage()),
      row("unknown word", {small_web}, {"-x"}, usage(), {}, {"MSGCOM.TXT"}),
      row("letters together are no option", {small_web}, {"-wf"}, usage()),
      row("a word without its dash", {small_web}, {"w"}, usage()),
      row("an unknown word after a good one", {small_web}, {"-f", "-q"}, usage()),
      row("-w X: X is never examined", {small_web}, {"-w", "X"}, web_run),
      row("-W is -w", {small_web}, {"-W", "X"}, web_run),
      row("a -w in second place passes over nothing", {small_web}, {"-f", "-w", "-x"}, usage()),
      row("a -w in third place ends the scan normally", {small_web}, {"-f", "-F", "-w"}, web_run),
      row("a later -f overrides -w", {small_web}, {"-w", "X", "-f"}, "DMP File not found\n"),
      row("no detection file in FD mode", {}, {"-f"}, "DMP File not found\n"),
      row("no detection file in web mode", {{"TRC00.DMP", trace_block('a')}}, {"-w"}, "DMP File not found\n"),
  });
}

// --help and --version are answered wherever they stand, before the option words are read;
// only the whole words count.
TEST(DumpcarveOptions, HelpAndVersionComeFirst) {
  // The help is the usage text and two lines more, so the rows can tell an answered --help from an
  // unknown word, which prints usage() alone.
  const std::string help = usage() +
                           "    --help     show this text\n"
                           "    --version  show the version\n";
  const std::string version = "dumpcarve (dumpsuite) " + std::string(common::suite_version()) + "\n";
  // The rows with "-w --help" and "-x --version" fix the order: had the option words been read
  // first, the one would start a web run and the other print the usage text.
  run_rows({
      row("--help alone", {small_web}, {"--help"}, help, {}, {"MSGCOM.TXT"}),
      row("--help after a mode: nothing is cut", fd_blocks(), {"-f", "--help"}, help, {}, {"s1inter.00"}),
      row("--help where -w passes over its neighbour", {small_web}, {"-w", "--help"}, help),
      row("--version", {small_web}, {"-x", "--version"}, version),
      row("the first of the two wins", {}, {"--version", "--help"}, version),
      row("--help with more letters is an unknown word", {small_web}, {"--helpx"}, usage()),
      row("-help is an unknown word", {small_web}, {"-help"}, usage()),
  });
}

// A listing that cannot be written leaves the engineer without results: the one message of the
// suite on standard error, and status 1.
TEST(DumpcarveOptions, AFailedStandardOutputIsReported) {
  test_support::TempDir dir;
  dir.write(small_web.first, small_web.second);
  test_support::RunResult result;
  {
    // The inner block ends the limit's lifetime before the checks below run.
    const test_support::FileSizeLimit full_disk(16);
    // The shell is there for the redirection. The program's path arrives as $0 and so needs no
    // quoting inside the script, and exec puts the program in the shell's place, which makes the
    // status and the error text its own.
    result = test_support::run_program(
        "/bin/sh", {"-c", "exec \"$0\" -w > listing.txt", test_support::program_path("dumpcarve")}, dir.path());
  }
  EXPECT_EQ(result.err, "standard output : write error\n");
  EXPECT_EQ(result.status, 1);
  // What fitted under the limit stays in the file: "CACHE0x.dmp : re", 16 bytes.
  EXPECT_EQ(dir.read("listing.txt"), web_run.substr(0, 16));
}

// In these names the first digit picks the block and becomes the suffix of the area files, and the
// second is the input digit: TRC11.DMP is block 1 of digit 1 and gives s1inter.01. No row has a
// common message dump, so each run ends with its open error.
TEST(DumpcarveOptions, InputDigitIsTheFirstDetectionFileFound) {
  // Digit 1 gets other letters than digit 0, so an area file cut from the wrong input shows in its
  // content.
  Files both = fd_blocks();
  both.push_back({"TRC01.DMP", trace_block('x')});
  both.push_back({"TRC11.DMP", trace_block('X')});
  Files only_digit_1 = {{"TRC01.DMP", trace_block('a')}, {"TRC11.DMP", trace_block('A')},
                        {"GIJI0100.DMP", giji_block('g')}, {"GIJI1100.DMP", giji_block('G')}};
  // Mixed spellings, none of which matches the upper-case names used elsewhere, so on a
  // case-sensitive file system an exact lookup would miss them.
  Files lower_case = {{"trc00.dmp", trace_block('a')}, {"Trc10.Dmp", trace_block('A')},
                      {"giji0000.dmp", giji_block('g')}, {"GIJI1000.dmp", giji_block('G')}};
  run_rows({
      row("digit 0 wins over digit 1",
          both,
          {"-f"},
          all_fd_lines() + "LCDx00.dmp : open error\n",
          {{"s1host.00", trace_ring(1, 'a')}, {"s1host.01", trace_ring(1, 'A')}, {"s1preof.01", giji_ring(4, 'G')}}),
      row("digit 1 alone", only_digit_1, {"-F"}, all_fd_lines() + "LCDx00.dmp : open error\n",
          {{"s1inter.01", trace_ring(0, 'A')}}),
      row("names are found without regard to case", lower_case, {"-f"}, all_fd_lines() + "LCDx00.dmp : open error\n",
          {{"s1gijif.00", giji_ring(0, 'g')}}),
  });
}

TEST(DumpcarveOptions, AutomaticSplitWritesTraceBlockFiles) {
  const std::string trac = padded_block('a') + padded_block('A');
  const std::string trac_other = padded_block('m') + padded_block('M');
  const std::string trace_only = trace_lines(0) + trace_lines(1);
  run_rows({
      row("both sources: the trace areas come from digit 0 and nothing else follows",
          {{"TRAC0.DMP", trac}, {"TRAC1.DMP", trac_other}},
          {"-z"},
          "TRC00.DMP : Complete\nTRC10.DMP : Complete\nTRC01.DMP : Complete\nTRC11.DMP : Complete\n" + trace_only,
          {{"TRC00.DMP", padded_block('a')}, {"TRC11.DMP", padded_block('M')}, {"s1hard.01", std::string(10240, 'A')}},
          {"s1gijif.00", "MSGCOM.TXT"}),
      row("only TRAC1.DMP",
          {{"TRAC1.DMP", trac}},
          {"-Z"},
          "TRC01.DMP : Complete\nTRC11.DMP : Complete\n" + trace_only,
          {{"s1host.00", trace_ring(1, 'a')}, {"s1host.01", trace_ring(1, 'A')}},
          {"TRC00.DMP", "MSGCOM.TXT"}),
      row("no source: the split's error ends the run before any input is chosen",
          fd_blocks(),
          {"-z"},
          "Auto dump trace data file open error\n",
          {},
          {"s1inter.00"}),
      row("a source of exactly one block: block 1 is a read error and TRC10.DMP stays empty",
          {{"TRAC0.DMP", padded_block('a')}},
          {"-z"},
          "TRC00.DMP : Complete\nTRAC0.DMP : read error\n" + trace_lines(0),
          {{"TRC10.DMP", ""}, {"s1inter.01", ""}}),
      row("a source that ends well inside block 1: TRC10.DMP stays empty all the same",
          {{"TRAC0.DMP", padded_block('a') + std::string(trace_block_size / 2, 'b')}},
          {"-z"},
          "TRC00.DMP : Complete\nTRAC0.DMP : read error\n" + trace_lines(0),
          {{"TRC00.DMP", padded_block('a')}, {"TRC10.DMP", ""}}),
      row("an older, longer block file is replaced whole",
          {{"TRAC0.DMP", trac}, {"TRC00.DMP", std::string(trace_block_size + 100, 'o')}},
          {"-z"},
          "TRC00.DMP : Complete\nTRC10.DMP : Complete\n" + trace_only,
          {{"TRC00.DMP", padded_block('a')}}),
      row("-w -z: the -z is passed over",
          {small_web, {"TRAC0.DMP", trac}},
          {"-w", "-z"},
          web_run,
          {},
          {"TRC00.DMP"}),
      row("-z -w: split, then a web run that stops after the trace areas",
          {small_web, {"TRAC0.DMP", trac}},
          {"-z", "-w"},
          "TRC00.DMP : Complete\nTRC10.DMP : Complete\n",
          {},
          {"MSGCOM.TXT", "s1inter.00"}),
  });
}
