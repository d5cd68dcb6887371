// The merge as the engineer sees it: ring order, power-on and time order, ties, filters and
// the lines that frame each entry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ringweave/early_fixture.hpp"

namespace {

using namespace ringweave_test;

// Controller 0: wrapped (write position 6 of 4 slots: slot 2 is the oldest), two power-ons,
// and a last entry whose power-on was not counted, so it belongs to count 2 + 1.
const std::vector<StatusEntry> kRingA = {
    {2, 100, 1, 1, 0xA1}, {3, 300, 0, 1, 0xA2}, {0, 50, 0, 2, 0xA3}, {1, 80, 0, 0, 0xA4}};
// Controller 1: not wrapped (write position 2 of 3): slot 2 was never written. Its first
// entry ties with the oldest of controller 0 in count, time and microseconds.
const std::vector<StatusEntry> kRingB = {{0, 100, 1, 1, 0xB1}, {1, 60, 0, 2, 0xB2}};

Files first_generation_set() {
  return {{"c0-hcmd.00", status_ring({false, false, 4, 6}, kRingA)},
          {"c1-hcmd.01", status_ring({false, false, 3, 2}, kRingB)}};
}

Files second_generation_set() {
  return {{"c0-hcmd.00", status_ring({true, true, 4, 6}, kRingA)},
          {"c1-hcmd.01", status_ring({true, false, 3, 2}, kRingB)}};
}

const std::string kNames = "Input file(s) : c0-hcmd.00 c1-hcmd.01 \n\n";

TEST(MergeCli, PowerOnAndTimeOrder) {
  const std::string a1 = first_entry(100, 1, 1, 0xA1), a2 = first_entry(300, 0, 1, 0xA2);
  const std::string b1 = first_entry(100, 1, 1, 0xB1);
  const std::vector<test_support::CliRow> cases = {
      row("both rings in count and time order, the earlier-named ring first on a full tie",
          first_generation_set(), {"c0-hcmd.00", "c1-hcmd.01"},
          kNames + power_on(1) + a1 + b1 + a2 + power_on(2) + first_entry(50, 0, 2, 0xA3) +
              first_entry(60, 0, 2, 0xB2) + power_on(3) + first_entry(80, 0, 3, 0xA4) + kEnd,
          "", 0),
      row("named the other way round, the tie goes the other way",
          first_generation_set(), {"c1-hcmd.01", "c0-hcmd.00"},
          "Input file(s) : c1-hcmd.01 c0-hcmd.00 \n\n" + power_on(1) + b1 + a1 + a2 + power_on(2) +
              first_entry(50, 0, 2, 0xA3) + first_entry(60, 0, 2, 0xB2) + power_on(3) + first_entry(80, 0, 3, 0xA4) + kEnd,
          "", 0),
      row("second generation: dump prefix on the .00 file only, times without microseconds",
          second_generation_set(), {"c0-hcmd.00", "c1-hcmd.01", "-qz220"},
          kNames + power_on(1) + second_entry(100, 1, 0xA1) + second_entry(100, 1, 0xB1) + second_entry(300, 1, 0xA2) +
              power_on(2) + second_entry(50, 2, 0xA3) + second_entry(60, 2, 0xB2) + power_on(3) +
              second_entry(80, 3, 0xA4) + kEnd,
          "", 0),
      row("-Qz220 and the .00 file named second",
          second_generation_set(), {"-Qz220", "c1-hcmd.01", "c0-hcmd.00"},
          "Input file(s) : c1-hcmd.01 c0-hcmd.00 \n\n" + power_on(1) + second_entry(100, 1, 0xB1) +
              second_entry(100, 1, 0xA1) + second_entry(300, 1, 0xA2) + power_on(2) + second_entry(50, 2, 0xA3) +
              second_entry(60, 2, 0xB2) + power_on(3) + second_entry(80, 3, 0xA4) + kEnd,
          "", 0),
  };
  test_support::run_rows(cases);
}

TEST(MergeCli, HeadAndBodyOptions) {
  const std::string status = "## Status send    (00a1) STAT:00, MSG:00, S_FLAG:00\n";
  const std::vector<test_support::CliRow> cases = {
      row("-t: neither head line nor blank line", first_generation_set(), {"-t", "c0-hcmd.00", "c1-hcmd.01"},
          kNames + power_on(1) + status + "## Status send    (00b1) STAT:00, MSG:00, S_FLAG:00\n" +
              "## Status send    (00a2) STAT:00, MSG:00, S_FLAG:00\n" + power_on(2) +
              "## Status send    (00a3) STAT:00, MSG:00, S_FLAG:00\n" +
              "## Status send    (00b2) STAT:00, MSG:00, S_FLAG:00\n" + power_on(3) +
              "## Status send    (00a4) STAT:00, MSG:00, S_FLAG:00\n" + kEnd,
          "", 0),
      // The ring starts at slot 2 (address 0x1000) and wraps to slot 0, 0x20 bytes lower.
      // Letters after the first are ignored: -ct is -c.
      row("-ct: head lines and hex dumps at controller addresses", first_generation_set(), {"c0-hcmd.00", "-ct"},
          "Input file(s) : c0-hcmd.00 \n\n" + power_on(1) +
              "Trace Kind = HCMDTRC  Time =        100 ms      1 us : PS Count = 1\n"
              "00001000 : 00000000 64000000 01004501 a1000000  |....d.....E.....|\n"
              "Trace Kind = HCMDTRC  Time =        300 ms      0 us : PS Count = 1\n"
              "00001010 : 00000000 2c010000 00004501 a2000000  |....,.....E.....|\n" +
              power_on(2) + "Trace Kind = HCMDTRC  Time =         50 ms      0 us : PS Count = 2\n" +
              "00000fe0 : 00000000 32000000 00004502 a3000000  |....2.....E.....|\n" + power_on(3) +
              "Trace Kind = HCMDTRC  Time =         80 ms      0 us : PS Count = 3\n" +
              "00000ff0 : 00000000 50000000 00004500 a4000000  |....P.....E.....|\n" + kEnd,
          "", 0),
      row("-C: head line and hex dump, no blank line", {{"hcmd.00", status_ring({false, false, 1, 0}, {{0, 7, 3, 1, 0xA1}})}},
          {"-C", "hcmd.00"},
          "Input file(s) : hcmd.00 \n\n" + power_on(1) + "Trace Kind = HCMDTRC  Time =          7 ms      3 us : PS Count = 1\n" +
              "00001000 : 00000000 07000000 03004501 a1000000  |..........E.....|\n" + kEnd,
          "", 0),
  };
  test_support::run_rows(cases);
}

// Options that choose entries, and the entries of both rings they show.
struct Filter {
  std::vector<std::string> options;
  std::string shown;
};

void run_filters(const std::vector<Filter>& filters) {
  for (const Filter& f : filters) {
    std::vector<std::string> args = f.options;
    args.insert(args.end(), {"c0-hcmd.00", "c1-hcmd.01"});
    test_support::run_row(row(f.options.front(), first_generation_set(), args, kNames + f.shown + kEnd, "", 0));
  }
}

TEST(MergeCli, PowerOnFilter) {
  const std::string a1 = first_entry(100, 1, 1, 0xA1), a2 = first_entry(300, 0, 1, 0xA2);
  const std::string b1 = first_entry(100, 1, 1, 0xB1);
  const std::string second_power_on =
      power_on(2) + first_entry(50, 0, 2, 0xA3) + first_entry(60, 0, 2, 0xB2);
  const std::string all_by_time = power_on(255) + first_entry(100, 1, 255, 0xA1) + first_entry(100, 1, 255, 0xB1) +
                                  first_entry(60, 0, 255, 0xB2) + first_entry(300, 0, 255, 0xA2) +
                                  first_entry(50, 0, 255, 0xA3) + first_entry(80, 0, 255, 0xA4);
  const std::vector<Filter> filters = {
      {{"-p2"}, second_power_on},
      {{"-P0x2"}, second_power_on},
      {{"-p02"}, second_power_on},
      {{"-p010"}, ""},  // octal 8
      {{"-pabc"}, ""},  // no digits: count 0 only
      {{"-p2-"}, second_power_on + power_on(3) + first_entry(80, 0, 3, 0xA4)},
      {{"-p1-2"}, power_on(1) + a1 + b1 + a2 + second_power_on},
      {{"-p-1"}, power_on(1) + a1 + b1 + a2},
      {{"-p5", "-p-1"}, power_on(1) + a1 + b1 + a2},
      // A number past 32 bits stands for the highest count, not for its low bits (2 here).
      {{"-p4294967298"}, ""},
      {{"-p2-0x100000000"}, second_power_on + power_on(3) + first_entry(80, 0, 3, 0xA4)},
      // Time alone: every count is 255 and the rings interleave by time only.
      {{"-p-"}, all_by_time},
      // The range 3 to 3 stays, but no entry has a count other than 255 any more.
      {{"-p3", "-p-"}, ""},
  };
  run_filters(filters);
}

// --kind and the time window hide entries after the power-on filter, as -p does: a hidden
// entry raises no P/S ON START line.
TEST(MergeCli, KindAndTimeFilters) {
  const std::string a1 = first_entry(100, 1, 1, 0xA1), a2 = first_entry(300, 0, 1, 0xA2);
  const std::string b1 = first_entry(100, 1, 1, 0xB1);
  const std::string all = power_on(1) + a1 + b1 + a2 + power_on(2) + first_entry(50, 0, 2, 0xA3) +
                          first_entry(60, 0, 2, 0xB2) + power_on(3) + first_entry(80, 0, 3, 0xA4);
  const std::vector<Filter> filters = {
      {{"--kind=HCMDTRC"}, all},
      {{"--kind=errtrc,HcmdTrc"}, all},
      {{"--kind=ERRTRC"}, ""},
      {{"--kind=ERRTRC", "--kind=HCMDTRC"}, all},
      {{"--from=100"}, power_on(1) + a1 + b1 + a2},
      // The slot controller 1 never wrote has time 0: it lies in the window and, as always,
      // raises its count without showing anything.
      {{"--to=0x50"}, power_on(1) + power_on(2) + first_entry(50, 0, 2, 0xA3) + first_entry(60, 0, 2, 0xB2) +
                           power_on(3) + first_entry(80, 0, 3, 0xA4)},
      {{"--from=60", "--to=100"}, power_on(1) + a1 + b1 + power_on(2) + first_entry(60, 0, 2, 0xB2) + power_on(3) +
                                      first_entry(80, 0, 3, 0xA4)},
      {{"--from=100", "--to=99"}, ""},
      {{"-p2-", "--to=55"}, power_on(2) + first_entry(50, 0, 2, 0xA3)},
      {{"-p-", "--from=90", "--to=100"}, power_on(255) + first_entry(100, 1, 255, 0xA1) + first_entry(100, 1, 255, 0xB1)},
  };
  run_filters(filters);
}

TEST(MergeCli, FilterValuesThatAreRefused) {
  const std::string kind_error = "--kind option error \n"
                                 "    --kind=LABEL[,LABEL...] : display only the trace kinds named (HCMDTRC, ...).\n";
  const std::string from_error = "--from option error \n"
                                 "    --from=MS               : display only the entries of time MS ms or later.\n";
  const std::string to_error = "--to option error \n"
                               "    --to=MS                 : display only the entries of time MS ms or earlier.\n";
  const std::vector<test_support::CliRow> cases = {
      row("an unknown kind", first_generation_set(), {"--kind=HCMD", "c0-hcmd.00"}, "", kind_error, 0),
      row("a label with its padding", first_generation_set(), {"--kind=INTTRC ", "c0-hcmd.00"}, "", kind_error, 0),
      row("an empty label in the list", first_generation_set(), {"--kind=HCMDTRC,", "c0-hcmd.00"}, "", kind_error, 0),
      row("no kind at all", first_generation_set(), {"--kind", "c0-hcmd.00"}, "", kind_error, 0),
      row("a time that is no number", first_generation_set(), {"--from=10ms", "c0-hcmd.00"}, "", from_error, 0),
      row("an empty time", first_generation_set(), {"c0-hcmd.00", "--to="}, "", to_error, 0),
      row("a negative time", first_generation_set(), {"c0-hcmd.00", "--to=-1"}, "", to_error, 0),
      row("--json takes no value", first_generation_set(), {"--json=yes", "c0-hcmd.00"}, "",
          "--json option error \n    --json                  : write the result as JSON Lines, one object a line.\n", 0),
  };
  test_support::run_rows(cases);
}

TEST(MergeCli, UnusedSlotsAndFallingCounts) {
  const std::vector<test_support::CliRow> cases = {
      // Write position 1 of 3: the two never-written slots come first. They print nothing,
      // but their count (last count 0 + 1) still raises a P/S ON START line.
      row("unused slots print nothing", {{"hcmd.00", status_ring({false, false, 3, 1}, {{0, 9, 0, 2, 0xA1}})}},
          {"hcmd.00"}, "Input file(s) : hcmd.00 \n\n" + power_on(1) + power_on(2) + first_entry(9, 0, 2, 0xA1) + kEnd,
          "", 0),
      // A power-on counter that wrapped past 255: the fall prints nothing, the next rise does.
      row("a falling count lowers the last printed count",
          {{"hcmd.00", status_ring({false, false, 3, 0}, {{0, 10, 0, 9, 1}, {1, 20, 0, 1, 2}, {2, 30, 0, 2, 3}})}},
          {"hcmd.00"},
          "Input file(s) : hcmd.00 \n\n" + power_on(9) + first_entry(10, 0, 9, 1) + first_entry(20, 0, 1, 2) +
              power_on(2) + first_entry(30, 0, 2, 3) + kEnd,
          "", 0),
      // An uncounted entry first in its ring sorts as count 1.
      row("an uncounted first entry is count 1",
          {{"hcmd.00", status_ring({false, false, 1, 0}, {{0, 10, 0, 0, 1}})},
           {"hcmd.01", status_ring({false, false, 1, 0}, {{0, 5, 0, 2, 2}})}},
          {"hcmd.01", "hcmd.00"},
          "Input file(s) : hcmd.01 hcmd.00 \n\n" + power_on(1) + first_entry(10, 0, 1, 1) + power_on(2) +
              first_entry(5, 0, 2, 2) + kEnd,
          "", 0),
  };
  test_support::run_rows(cases);
}

}  // namespace
