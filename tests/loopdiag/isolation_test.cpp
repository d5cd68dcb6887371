// The isolation result: which enclosures, drives or controller are named, in which order.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/loopdiag/loop_fixture.hpp"
#include "tests/support/cli_row.hpp"
#include "tests/support/row_name.hpp"

namespace {

using loop_test::Count;
using loop_test::kCtl;
using test_support::CliRow;

// A row of the model's program on a VRS holding the given evacuation counters.
CliRow isolation_row(const char* name, const loopdiag::Model& model, std::vector<Count> counts,
                     std::vector<std::string> args, std::string out) {
  // The rows are built while namespace-scope constants are initialized, long before a test runs,
  // so the lambda must own what it needs then. The counters are moved into it, while the model is
  // captured by reference and therefore has to be an object that outlives the whole run, as the
  // two aliased models below do.
  return {.name = name,
          .program = model.program,
          .prepare =
              [&model, counts = std::move(counts)](const test_support::TempDir& dir) {
                loop_test::put_dump(dir, "VRS", loop_test::area_with(model, counts), common::Storage::big_endian);
              },
          .args = std::move(args),
          .out = std::move(out)};
}

// One block per combination: banner, body lines, closing rule and an empty line. A run over
// several combinations prints these blocks one after another, so a row concatenates results in
// controller, path, loop order. Each body line in the argument must bring its own newline.
std::string result(int ctl, int path, int loop, const std::string& lines) {
  return "<<<<< Obstacle part specialization result : CTL#" + std::to_string(ctl) + "/PATH#" + std::to_string(path) +
         "/LOOP#" + std::to_string(loop) + " >>>>>\n" + lines +
         "----------------------------------------------------------\n\n";
}
// Pairs with kFirst: a run limited to that combination prints one block, headed 0/0/0.
std::string first(const std::string& lines) { return result(0, 0, 0, lines); }

// These strings and the aliases below must stay above kRows. Initialization within one source file
// follows the order of definition, and kRows copies their contents while it is being built.
const std::vector<std::string> kFirst = {"-C0", "-P0", "-L0"};
const std::string kNoError = "There is no error.\n";
const std::string kCannot = "Sorry, Part specialization cannot be carried out.\n";
// Expected when the read and write errors meet at the first HDU on the loop. That HDU has no
// predecessor, so 255 is printed for the missing unit and drive. This rule lists drives before
// enclosures; the link error rows have enclosures first.
const std::string kOpenEnds =
    "Error #1.Unit-0/HDU-0\nError #2.Unit-255/HDU-255\nError #3.Unit-0/ENC-0\nError #4.Unit-255/ENC-0\n";

// References rather than copies, because isolation_row keeps a reference to the model it is given.
const loopdiag::Model& two = loopdiag::kTwoPathModel;
const loopdiag::Model& one = loopdiag::kOnePathModel;

// A count is controller, path, loop, HDU code and the write, read, link and other errors. The code
// holds the unit in its high hex digit and the drive in the low one: 0x52 is 5/0x2. A link error
// scores for the HDU that saw it and for its predecessor on the loop, which need not have the next
// lower number. With 1 at 0x50 and 12 at 0x52, 5/0 scores 1 + 12 = 13 and becomes the focus; 5/2
// gets 12 and the predecessor 4/4 gets 1.
const std::vector<CliRow> kRows = {
    isolation_row("all counters zero", two, {}, {},
                  result(0, 0, 0, kNoError) + result(0, 0, 1, kNoError) + result(0, 1, 0, kNoError) +
                      result(0, 1, 1, kNoError) + result(1, 0, 0, kNoError) + result(1, 0, 1, kNoError) +
                      result(1, 1, 0, kNoError) + result(1, 1, 1, kNoError)),
    isolation_row("read errors only", two, {{0, 0, 0, 0x32, {0, 4, 0, 0}}, {0, 0, 0, 0x54, {0, 1, 0, 0}}}, kFirst,
                  first(kCannot)),
    isolation_row("write errors only", two, {{0, 0, 0, 0x32, {4, 0, 0, 0}}}, kFirst, first(kCannot)),
    isolation_row("controller link errors", two, {{0, 0, 0, kCtl, {0, 0, 3, 0}}}, kFirst, first("Error #1.CTL-0\n")),
    isolation_row("numbering runs on across combinations", two,
                  {{0, 0, 0, kCtl, {0, 0, 3, 0}}, {1, 1, 1, kCtl, {0, 0, 1, 0}}}, {"-P2"},
                  result(0, 0, 0, "Error #1.CTL-0\n") + result(0, 0, 1, kNoError) + result(0, 1, 0, kNoError) +
                      result(0, 1, 1, kNoError) + result(1, 0, 0, kNoError) + result(1, 0, 1, kNoError) +
                      result(1, 1, 0, kNoError) + result(1, 1, 1, "Error #2.CTL-1\n")),
    isolation_row("focus unit differs from the focus drive's unit", two,
                  {{0, 0, 0, 0x30, {0, 0, 6, 0}},
                   {0, 0, 0, 0x32, {0, 0, 6, 0}},
                   {0, 0, 0, 0x34, {0, 0, 6, 0}},
                   {0, 0, 0, 0x50, {0, 0, 1, 0}},
                   {0, 0, 0, 0x52, {0, 0, 12, 0}}},
                  kFirst, first("Error #1.Unit-5/ENC-0\nError #2.Unit-3/ENC-0\nError #3.Unit-5/HDU-0\n")),
    isolation_row(
        "predecessor in the unit before", two, {{0, 0, 0, 0x50, {0, 0, 1, 0}}, {0, 0, 0, 0x52, {0, 0, 12, 0}}}, kFirst,
        first("Error #1.Unit-4/ENC-0\nError #2.Unit-5/ENC-0\nError #3.Unit-4/HDU-4\nError #4.Unit-5/HDU-0\n")),
    isolation_row("predecessor in the same unit", two, {{0, 0, 0, 0x02, {0, 0, 5, 0}}, {0, 0, 0, 0x04, {0, 0, 1, 0}}},
                  kFirst, first("Error #1.Unit-0/ENC-0\nError #2.Unit-0/HDU-0\nError #3.Unit-0/HDU-2\n")),
    isolation_row(
        "first HDU on the loop has no predecessor", two, {{0, 0, 0, 0x00, {0, 0, 5, 0}}, {0, 0, 0, 0x02, {0, 0, 1, 0}}},
        kFirst,
        first("Error #1.Unit-255/ENC-0\nError #2.Unit-0/ENC-0\nError #3.Unit-255/HDU-255\nError #4.Unit-0/HDU-0\n")),
    // One HDU alone charges itself and its predecessor equally: the focus is the HDU that saw it.
    isolation_row("tie names the HDU that saw the errors", two, {{0, 0, 0, 0x32, {0, 0, 7, 0}}}, kFirst,
                  first("Error #1.Unit-3/ENC-0\nError #2.Unit-3/HDU-0\nError #3.Unit-3/HDU-2\n")),
    isolation_row("tie across units: the lowest unit is the focus unit", two, {{0, 0, 0, 0x10, {0, 0, 4, 0}}}, kFirst,
                  first("Error #1.Unit-1/ENC-0\nError #2.Unit-0/ENC-0\nError #3.Unit-1/HDU-0\n")),
    isolation_row(
        "controller only with a strictly higher score", two, {{0, 0, 0, 0x00, {0, 0, 3, 0}}}, kFirst,
        first("Error #1.Unit-255/ENC-0\nError #2.Unit-0/ENC-0\nError #3.Unit-255/HDU-255\nError #4.Unit-0/HDU-0\n")),
    isolation_row("read and write errors that meet in no unit", two,
                  {{0, 0, 0, 0x02, {0, 1, 0, 0}}, {0, 0, 0, 0x04, {1, 0, 0, 0}}}, kFirst, first("")),
    isolation_row("controller write errors with a read error", two,
                  {{0, 0, 0, kCtl, {5, 0, 0, 0}}, {0, 0, 0, 0x02, {0, 1, 0, 0}}}, kFirst, first(kOpenEnds)),
    isolation_row("CRC errors take precedence over link errors", two,
                  {{0, 0, 0, kCtl, {5, 0, 0, 0}}, {0, 0, 0, 0x02, {0, 1, 0, 0}}, {0, 0, 0, 0x52, {0, 0, 900, 0}}},
                  kFirst, first(kOpenEnds)),
    isolation_row(
        "path 1 starts its loop at 0/1", two, {{1, 1, 1, kCtl, {5, 0, 0, 0}}, {1, 1, 1, 0x03, {0, 1, 0, 0}}},
        {"-C1", "-P1", "-L1"},
        result(1, 1, 1,
               "Error #1.Unit-0/HDU-1\nError #2.Unit-255/HDU-255\nError #3.Unit-0/ENC-1\nError #4.Unit-255/ENC-1\n")),
    isolation_row("one path: link errors at 0/5 and 0/8", one,
                  {{0, 0, 1, 0x05, {0, 0, 4, 0}}, {0, 0, 1, 0x08, {0, 0, 1, 0}}}, {"-C0", "-L1"},
                  result(0, 0, 1, "Error #1.Unit-0/ENC-1\nError #2.Unit-0/HDU-3\nError #3.Unit-0/HDU-5\n")),
    isolation_row("one path: read and write errors name the enclosure", one,
                  {{1, 0, 0, 0x02, {0, 1, 0, 0}}, {1, 0, 0, 0x04, {1, 0, 0, 0}}}, {"-C1", "-L0"},
                  result(1, 0, 0, "Error #1.Unit-0/ENC-0\n")),
    isolation_row("one path: controller write errors with a read error", one,
                  {{0, 0, 0, kCtl, {5, 0, 0, 0}}, {0, 0, 0, 0x02, {0, 1, 0, 0}}}, {"-C0", "-L0"}, first(kOpenEnds)),
    isolation_row("one path: the last drive alone", one, {{0, 0, 0, 0x0B, {0, 0, 2, 0}}}, {"-C0", "-L0"},
                  first("Error #1.Unit-0/ENC-0\nError #2.Unit-0/HDU-6\nError #3.Unit-0/HDU-11\n")),
};

// The empty subclass gives these rows a suite name of their own. Row titles contain spaces, which
// googletest does not accept in parameter names, so RowName supplies the test names. Those must be
// unique within the suite, so a new row needs a title of its own.
class LoopdiagIsolation : public test_support::CliRowTest {};
TEST_P(LoopdiagIsolation, Run) { test_support::run_row(GetParam()); }
INSTANTIATE_TEST_SUITE_P(Suspects, LoopdiagIsolation, testing::ValuesIn(kRows), test_support::RowName{});

}  // namespace
