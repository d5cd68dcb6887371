// ringview as the engineer runs it: options, per-file messages, exit statuses and the order of
// the merged listing, each row a command line over a small set of trace dump files.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <string>
#include <vector>

#include "common/program.hpp"
#include "ringview/run.hpp"
#include "tests/ringview/ring_fixture.hpp"
#include "tests/support/cli_row.hpp"
#include "tests/support/cp932.hpp"
#include "tests/support/row_name.hpp"
#include "tests/support/run_program.hpp"
#include "tests/support/temp_dir.hpp"

namespace ringview_test {
namespace {

using common::Storage;

// Most rings here are stored with the four bytes of each 32-bit word reversed. Read in the wrong
// order the values visibly change: time 0x00000100 becomes 0x00010000 and total 0x0102 becomes
// 0x0100. The byte-order rows rely on this, so their times and totals must be numbers that differ
// between the two readings.
constexpr Storage kSwapped = Storage::word_swapped;

// A run of ringview over files with args: out is its whole output, read as code page 932 when
// it differs; nothing may appear on stderr.
test_support::CliRow row(std::string name, test_support::Files files, std::vector<std::string> args,
                         std::string out, int status) {
  // The texts and files are moved into the row, which then owns them and does not depend on the
  // locals of cases().
  return {.name = std::move(name),
          .program = "ringview",
          .files = std::move(files),
          .args = std::move(args),
          .out = std::move(out),
          .status = status,
          .shown = test_support::Shown::cp932};
}

// These are the kind columns of a head line, padded with blanks to nine characters. The --kind
// option takes the same names without the padding and in either letter case.
const std::string kDrv = "DCMDTRC  ";
const std::string kHost = "HCMDTRC  ";
const std::string kInt = "INTTRC   ";

// One drive entry as the default mode lists it: the head line and the blank line that closes the
// entry. Rows with -c use head_line alone, because that mode prints no blank lines.
std::string drv(std::uint32_t time, std::uint32_t total, int power_on) {
  return head_line(kDrv, time, total, power_on) + "\n";
}
// The same for an entry of a host ring, so that a merged listing shows which file each entry came
// from.
std::string host(std::uint32_t time, std::uint32_t total, int power_on) {
  return head_line(kHost, time, total, power_on) + "\n";
}
// Stands before the first listed entry of a new power-on count. It appears under -t too, where the
// head lines are left out.
std::string pon(int power_on) { return power_on_line(power_on); }

// A ring whose slot i has total number 10 + i, so that the printed totals show the walk.
std::string numbered_ring(const std::vector<std::uint16_t>& sequences) {
  // The sequences alone decide where the walk starts: at the slot after the first break, or at
  // slot 0 when there is none. For 7 8 5 6 the break lies between 8 and 5, so the walk starts at
  // slot 2 and the totals print as 12, 13, 10, 11.
  std::vector<Slot> slots;
  for (std::size_t i = 0; i < sequences.size(); ++i) {
    // The fields are sequence, time, total and power-on count. The count is the same in all slots,
    // so a single power-on line heads the listing.
    slots.push_back({sequences[i], static_cast<std::uint32_t>(100 + i), static_cast<std::uint16_t>(10 + i), 1});
  }
  return ring_file(kSwapped, slots);
}

// The header of a ring of entry_count entries of entry_size bytes and nothing after it.
std::string header_only(std::uint32_t entry_count, std::uint32_t entry_size) {
  // The numbers need not make a usable ring, and the rows use that. A count of 0 gives "NO trace",
  // entry sizes 11 and 2051 give "entry size error", and three entries of 12 bytes with none
  // following give "read error". Sizes 12 and 2050 are accepted in other rows.
  gen::TraceFile file(kSwapped, 0x01000000, 0, entry_size);
  file.header(0x01000000, entry_count, entry_size);
  return std::string(file.bytes().begin(), file.bytes().end());
}

// Four entries in the header, three in the file: the oldest is slot 1, so the merge meets the
// missing slot 3 after two entries.
std::string truncated_ring() {
  // 5 does not follow 9, so the walk starts at slot 1 and lists the totals 11 and 12 before it
  // needs the slot that was cut off.
  const std::string whole = ring_file(kSwapped, {{9, 90, 19, 1}, {5, 10, 11, 1}, {6, 20, 12, 1}, {7, 30, 13, 1}});
  // Twelve bytes are one entry, so the cut falls exactly between two entries and the header still
  // promises four.
  return whole.substr(0, whole.size() - 12);
}

// Time 55 and power-on 3 place this entry between the first two of the drive ring below: after
// time 50 of power-on 2, and before time 60 of the same power-on 3. A merged listing therefore
// shows at once whether both files took part.
const std::string kHostAt55 = ring_file(kSwapped, {{1, 55, 9, 3}});

// Four entries with power-on counts 2 to 5, times 50 to 80 and totals 1 to 4. Each value occurs
// once, so a filter's result shows exactly which bound it used: -p3 leaves only time 60, and
// --from=60 with --to=0x46, which is 70, leaves times 60 and 70.
const std::string kTwoPowerOns = ring_file(kSwapped, {{1, 50, 1, 2}, {2, 60, 2, 3}, {3, 70, 3, 4}, {4, 80, 4, 5}});

// Put together at run time, because the first line shows the path ringview was started by. The
// Japanese line is converted to code page 932, the encoding in which the program prints it. Rows
// with a bad long option expect this text after their own message.
std::string expected_usage() {
  return "Usage : " + test_support::program_path("ringview") +
         " [-c] trc_dmp_files\n"
         "  -c  : Hex code output mode(default:japanese output)\n"
         "  -t  : Time header not output mode\n"
         "  -s  : Sort by Total Number only mode\n" +
         test_support::cp932("  -pn : n はパワーオン回数、指定されたパワーオン回数のトレースだけマージする。\n");
}

// Goes to standard output, and the run ends with status 0 without opening a file. The blank before
// the first line break is part of the text. A --help anywhere on the command line is answered
// first, so this message does not appear then.
const std::string kPowerOnError = "-p option error \n  -pn : n = pon count\n        n1-n2, n1-, -n2\n";

// Each row fixes the complete output, so the order of its pieces is the merge order: power-on
// count, then time, then total, then place on the command line. Totals 5 and 3 at the same time
// 100 thus print as 3, 5, whichever file is named first. Under -s the total alone decides between
// files. Within one file the ring's walk stands, even if its times or totals fall. Messages about
// files that cannot be used come before the listing; a ring that fails during the merge is
// reported at the point where the read fails.
std::vector<test_support::CliRow> cases() {
  // A single entry with sequence 1, time 100, total 7 and power-on 1, for rows about options and
  // messages, where the listing itself is not in question. The statuses follow a pattern: 0 even
  // when some files fail, 1 whenever the usage is printed, and 13 when the last ring still running
  // fails during the merge.
  const std::string one = ring_file(kSwapped, {{1, 100, 7, 1}});
  return {
      row("no argument prints the usage", {}, {}, expected_usage(), 1),
      row("options alone print nothing", {}, {"-c", "-t"}, "", 0),
      row("a lone dash is ignored", {{"s1drv.00", one}}, {"-", "s1drv.00"}, power_on_line(1) + drv(100, 7, 1), 0),
      row("-p without a value stops before any file", {{"s1drv.00", one}}, {"-c", "-p", "s1drv.00"}, kPowerOnError, 0),
      row("unknown letters are reported and the rest still apply",
          {{"s1drv.00", one}},
          {"-cx", "s1drv.00"},
          "Invalid option --x\n" + power_on_line(1) + head_line(kDrv, 100, 7, 1),
          0),
      row("letters in upper case", {{"s1drv.00", one}}, {"-CT", "s1drv.00"}, power_on_line(1), 0),
      // A job entry shows which of the two letters took effect: hex rows, no head line.
      row("-ct sets both modes",
          {{"s1job.00", ring_file(kSwapped, {{1, 100, 7, 1}}, 32)}},
          {"-ct", "s1job.00"},
          power_on_line(1) + "01000000 : 00010000 00000064 00070001 00000000  |.......d........|\n"
                             "01000010 : 00000000 00000000 00000000 00000000  |................|\n",
          0),
      row("-t drops head lines and blank lines", {{"s1drv.00", kTwoPowerOns}}, {"-t", "s1drv.00"},
          power_on_line(2) + power_on_line(3) + power_on_line(4) + power_on_line(5), 0),
      row("per-file failures name the file and the run goes on",
          {{"s1drv.00", one},
           {"short.hdr", ""},
           {"s1host.00", std::string(10, '\0')},
           {"s1inter.00", header_only(0, 12)},
           {"s1job.00", header_only(1, 11)},
           {"s1ssb.00", header_only(1, 2051)},
           {"s1err.00", header_only(3, 12)}},
          {"nothing.00", "s1host.00", "missing.dcmd", "s1drv.00", "s1inter.00", "s1job.00", "s1ssb.00", "s1err.00",
           "dcmd-absent"},
          "nothing.00 : File name error\n"
          "s1host.00 : read error\n"
          "missing.dcmd : File name error\n"
          "s1inter.00 : NO trace\n"
          "s1job.00 : entry size error\n"
          "s1ssb.00 : entry size error\n"
          "s1err.00 : read error\n"
          "dcmd-absent : File open error\n" +
              power_on_line(1) + drv(100, 7, 1),
          0),
      row("an entry of 2050 bytes, the largest, is read",
          {{"s1err.00", ring_file(kSwapped, {{1, 100, 7, 1}}, 2050)}},
          {"s1err.00"},
          pon(1) + head_line("ERRTRC   ", 100, 7, 1) + "   [[ kind:0 num:0 ]]\n\n",
          0),
      row("no file that opens ends at once", {}, {"s1drv.00"}, "s1drv.00 : File open error\n", 0),
      row("a name found without regard to letter case", {{"S1DRV.00", one}}, {"s1drv.00"}, power_on_line(1) + drv(100, 7, 1), 0),
      row("ring 7 8 5 6 starts at entry 2",
          {{"s1drv.00", numbered_ring({7, 8, 5, 6})}},
          {"-s", "s1drv.00"},
          pon(1) + drv(102, 12, 1) + drv(103, 13, 1) + drv(100, 10, 1) + drv(101, 11, 1),
          0),
      row("0xFFFF 0 1 are consecutive",
          {{"s1drv.00", numbered_ring({0xFFFF, 0, 1})}},
          {"-s", "s1drv.00"},
          power_on_line(1) + drv(100, 10, 1) + drv(101, 11, 1) + drv(102, 12, 1),
          0),
      row("equal neighbours do not follow each other: the ring starts at the second",
          {{"s1drv.00", numbered_ring({5, 5, 6, 7})}},
          {"-s", "s1drv.00"},
          pon(1) + drv(101, 11, 1) + drv(102, 12, 1) + drv(103, 13, 1) + drv(100, 10, 1),
          0),
      row("a wrap before 0xFFFF starts there",
          {{"s1drv.00", numbered_ring({0, 1, 0xFFFF})}},
          {"s1drv.00"},
          power_on_line(1) + drv(102, 12, 1) + drv(100, 10, 1) + drv(101, 11, 1),
          0),
      // The suite's own options, answered before the letters are read.
      row("--help prints the help and nothing else", {{"s1drv.00", one}}, {"-c", "s1drv.00", "--help"},
          std::string(ringview::kProgram.help), 0),
      row("--version names the suite's version", {}, {"--version", "-p"},
          "ringview (dumpsuite) " + std::string(common::suite_version()) + "\n", 0),
      row("--help after a lone -p wins over the -p error", {}, {"-p", "--help"}, std::string(ringview::kProgram.help), 0),
      // Merge order.
      row("equal power-on and time: smaller total first",
          {{"s1drv.00", ring_file(kSwapped, {{1, 100, 5, 1}})}, {"s1host.00", ring_file(kSwapped, {{1, 100, 3, 1}})}},
          {"s1drv.00", "s1host.00"},
          pon(1) + host(100, 3, 1) + drv(100, 5, 1),
          0),
      row("equal keys: the file named first",
          {{"s1drv.00", ring_file(kSwapped, {{1, 100, 5, 1}})},
           {"s1host.00", ring_file(kSwapped, {{1, 100, 5, 1}})},
           {"s1inter.00", ring_file(kSwapped, {{1, 100, 5, 1}, {2, 100, 5, 1}})}},
          {"s1inter.00", "s1host.00", "s1drv.00"},
          pon(1) + head_line(kInt, 100, 5, 1) + "\n" + head_line(kInt, 100, 5, 1) + "\n" + host(100, 5, 1) +
              drv(100, 5, 1),
          0),
      row("time orders before total",
          {{"s1drv.00", ring_file(kSwapped, {{1, 200, 1, 1}})}, {"s1host.00", ring_file(kSwapped, {{1, 100, 2, 1}})}},
          {"s1drv.00", "s1host.00"},
          pon(1) + host(100, 2, 1) + drv(200, 1, 1),
          0),
      row("-s orders by total only",
          {{"s1drv.00", ring_file(kSwapped, {{1, 200, 1, 1}})}, {"s1host.00", ring_file(kSwapped, {{1, 100, 2, 1}})}},
          {"-s", "s1drv.00", "s1host.00"},
          pon(1) + drv(200, 1, 1) + host(100, 2, 1),
          0),
      row("power-on count orders before time and a falling count prints no line",
          {{"s1drv.00", ring_file(kSwapped, {{1, 10, 1, 2}})}, {"s1host.00", ring_file(kSwapped, {{1, 20, 2, 1}})}},
          {"s1drv.00", "s1host.00"},
          pon(1) + host(20, 2, 1) + pon(2) + drv(10, 1, 2),
          0),
      row("power-on 0 takes the last count of its ring plus one",
          {{"s1drv.00", ring_file(kSwapped, {{1, 10, 1, 0}, {2, 20, 2, 3}, {3, 30, 3, 0}, {4, 40, 4, 0}})}},
          {"s1drv.00"},
          pon(1) + drv(10, 1, 1) + pon(3) + drv(20, 2, 3) + pon(4) + drv(30, 3, 4) + drv(40, 4, 4),
          0),
      row("a slot never written prints nothing but its P/S ON START line",
          {{"s1drv.00", ring_file(kSwapped, {{1, 50, 1, 2}, {2, 0, 2, 3}, {3, 70, 3, 3}})}},
          {"s1drv.00"},
          pon(2) + drv(50, 1, 2) + pon(3) + drv(70, 3, 3),
          0),
      row("-c keeps head lines and drops blank lines",
          {{"s1drv.00", kTwoPowerOns}},
          {"-c", "s1drv.00"},
          pon(2) + head_line(kDrv, 50, 1, 2) + pon(3) + head_line(kDrv, 60, 2, 3) + pon(4) + head_line(kDrv, 70, 3, 4) +
              pon(5) + head_line(kDrv, 80, 4, 5),
          0),
      // Power-on filter.
      row("-p3 prints power-on 3 only", {{"s1drv.00", kTwoPowerOns}}, {"-p3", "s1drv.00"}, pon(3) + drv(60, 2, 3), 0),
      row("-p4- has no upper bound", {{"s1drv.00", kTwoPowerOns}}, {"-p4-", "s1drv.00"},
          pon(4) + drv(70, 3, 4) + pon(5) + drv(80, 4, 5), 0),
      row("-p-3 starts at 0", {{"s1drv.00", kTwoPowerOns}}, {"-p-3", "s1drv.00"},
          pon(2) + drv(50, 1, 2) + pon(3) + drv(60, 2, 3), 0),
      row("-p0x3-0x4 reads hexadecimal", {{"s1drv.00", kTwoPowerOns}}, {"-p0x3-0x4", "s1drv.00"},
          pon(3) + drv(60, 2, 3) + pon(4) + drv(70, 3, 4), 0),
      // Octal and decimal part only from 8 on: "010" is power-on 8, not 10.
      row("-p010 reads octal", {{"s1drv.00", ring_file(kSwapped, {{1, 50, 1, 8}, {2, 60, 2, 10}})}},
          {"-p010", "s1drv.00"}, pon(8) + drv(50, 1, 8), 0),
      row("a later -p replaces the bounds", {{"s1drv.00", kTwoPowerOns}}, {"-p2", "-cp5", "s1drv.00"},
          pon(5) + head_line(kDrv, 80, 4, 5), 0),
      row("-p- counts every entry as power-on 255 and orders by time",
          {{"s1drv.00", ring_file(kSwapped, {{1, 30, 1, 5}})}, {"s1host.00", ring_file(kSwapped, {{1, 20, 2, 1}, {2, 40, 3, 9}})}},
          {"-p-", "s1drv.00", "s1host.00"},
          pon(255) + host(20, 2, 255) + drv(30, 1, 255) + host(40, 3, 255),
          0),
      row("-p- and then -p3 print no entry", {{"s1drv.00", kTwoPowerOns}}, {"-p-", "-p3", "s1drv.00"}, "", 0),
      // The kind and time filters, after the power-on filter; a power-on start is printed only
      // before an entry that is listed.
      row("--kind lists the kinds named, in any letter case", {{"s1drv.00", kTwoPowerOns}, {"s1host.00", kHostAt55}},
          {"--kind=hcmdtrc", "s1drv.00", "s1host.00"}, pon(3) + host(55, 9, 3), 0),
      row("--kind takes a list", {{"s1drv.00", kTwoPowerOns}, {"s1host.00", kHostAt55}},
          {"--kind=HCMDTRC,dcmdtrc", "s1drv.00", "s1host.00"},
          pon(2) + drv(50, 1, 2) + pon(3) + host(55, 9, 3) + drv(60, 2, 3) + pon(4) + drv(70, 3, 4) + pon(5) + drv(80, 4, 5), 0),
      row("a later --kind replaces an earlier one", {{"s1drv.00", kTwoPowerOns}, {"s1host.00", kHostAt55}},
          {"--kind=DCMDTRC", "s1drv.00", "--kind=HCMDTRC", "s1host.00"}, pon(3) + host(55, 9, 3), 0),
      row("--from and --to keep the window, both ends included", {{"s1drv.00", kTwoPowerOns}},
          {"--from=60", "--to=0x46", "s1drv.00"}, pon(3) + drv(60, 2, 3) + pon(4) + drv(70, 3, 4), 0),
      row("-p, --kind and the window together", {{"s1drv.00", kTwoPowerOns}, {"s1host.00", kHostAt55}},
          {"-p3-", "--kind=DCMDTRC", "--to=70", "s1drv.00", "s1host.00"}, pon(3) + drv(60, 2, 3) + pon(4) + drv(70, 3, 4), 0),
      row("a window after every entry lists nothing", {{"s1drv.00", kTwoPowerOns}}, {"--from=81", "s1drv.00"}, "", 0),
      row("--encoding=cp932 is the listing as ever", {{"s1drv.00", kTwoPowerOns}}, {"--encoding=CP932", "-p3", "s1drv.00"},
          pon(3) + drv(60, 2, 3), 0),
      row("long options alone print the usage", {}, {"--kind=ERRTRC"}, expected_usage(), 1),
      row("an unknown kind is named before the usage", {{"s1drv.00", one}}, {"--kind=ERRTRC,FOO", "s1drv.00"},
          "--kind=ERRTRC,FOO : unknown trace kind \"FOO\"\n" + expected_usage(), 1),
      row("--kind needs a kind", {{"s1drv.00", one}}, {"--kind=", "s1drv.00"},
          "--kind= : names no trace kind\n" + expected_usage(), 1),
      row("--from needs a number", {{"s1drv.00", one}}, {"--from=12ms", "s1drv.00"},
          "--from=12ms : not a time in milliseconds\n" + expected_usage(), 1),
      row("--to beyond 32 bits is no time", {{"s1drv.00", one}}, {"s1drv.00", "--to=0x100000000"},
          "--to=0x100000000 : not a time in milliseconds\n" + expected_usage(), 1),
      row("an unknown encoding", {{"s1drv.00", one}}, {"--encoding=latin1", "s1drv.00"},
          "--encoding=latin1 : unknown encoding, utf-8 or cp932\n" + expected_usage(), 1),
      row("--json takes no value", {{"s1drv.00", one}}, {"--json=yes", "s1drv.00"},
          "--json=yes : takes no value\n" + expected_usage(), 1),
      // Byte order.
      row("a big-endian header turns the whole run big-endian, earlier files too",
          {{"s1drv.00", ring_file(kSwapped, {{1, 0x100, 0x102, 1}})},
           {"s1host.00", ring_file(Storage::big_endian, {{1, 0x200, 5, 1}}, 12, 0x01200000)}},
          {"s1drv.00", "s1host.00"},
          pon(1) + host(0x200, 5, 1) + drv(0x10000, 0x100, 1),
          0),
      row("a word-swapped header after a big-endian one does not switch back",
          {{"s1drv.00", ring_file(kSwapped, {{1, 0x100, 0x102, 1}})},
           {"s1host.00", ring_file(Storage::big_endian, {{1, 0x200, 5, 1}}, 12, 0x01200000)}},
          {"s1host.00", "s1drv.00"},
          "s1drv.00 : entry size error\n" + pon(1) + host(0x200, 5, 1),
          0),
      row("word-swapped storage read as such", {{"s1drv.00", ring_file(kSwapped, {{1, 0x100, 0x102, 1}})}},
          {"s1drv.00"}, pon(1) + drv(0x100, 0x102, 1), 0),
      // The header's first bytes 01 .. .. 01 leave the storage as it is.
      row("-e reads big-endian from the start",
          {{"s1drv.00", ring_file(Storage::big_endian, {{1, 0x100, 0x102, 1}}, 12, 0x01000001)}},
          {"-e", "s1drv.00"}, pon(1) + drv(0x100, 0x102, 1), 0),
      row("without -e the same file reads as word-swapped",
          {{"s1drv.00", ring_file(Storage::big_endian, {{1, 0x100, 0x102, 1}}, 12, 0x01000001)}},
          {"s1drv.00"}, "s1drv.00 : entry size error\n", 0),
      // Rings that end early.
      row("a ring that fails mid-merge stops and the others run to their end",
          {{"s1drv.00", truncated_ring()}, {"s1host.00", ring_file(kSwapped, {{1, 5, 1, 1}, {2, 500, 2, 1}})}},
          {"s1drv.00", "s1host.00"},
          pon(1) + host(5, 1, 1) + drv(10, 11, 1) + drv(20, 12, 1) + "s1drv.00 : read error\n" + host(500, 2, 1),
          0),
      row("the last ring failing mid-merge is a system error",
          {{"s1drv.00", truncated_ring()}},
          {"s1drv.00"},
          pon(1) + drv(10, 11, 1) + drv(20, 12, 1) + "s1drv.00 : read error\nSystem Error\n",
          13),
      // Address labels of hex rows.
      row("the oldest entry has the oldest address and the one before it comes last",
          {{"s1drv.00", ring_file(kSwapped, {{3, 30, 3, 1}, {1, 10, 1, 1}, {2, 20, 2, 1}}, 16, 0x01002000)}},
          {"-c", "s1drv.00"},
          pon(1) + head_line(kDrv, 10, 1, 1) +
              "01002000 : 00010000 0000000a 00010001 00000000  |................|\n" + head_line(kDrv, 20, 2, 1) +
              "01002010 : 00020000 00000014 00020001 00000000  |................|\n" + head_line(kDrv, 30, 3, 1) +
              "01001ff0 : 00030000 0000001e 00030001 00000000  |................|\n",
          0),
      row("address labels wrap at 32 bits",
          {{"s1drv.00", ring_file(Storage::big_endian, {{3, 30, 3, 1}, {1, 10, 1, 1}}, 16, 0x00000008)}},
          {"-c", "s1drv.00"},
          pon(1) + head_line(kDrv, 10, 1, 1) +
              "00000008 : 00010000 0000000a 00010001 00000000  |................|\n" + head_line(kDrv, 30, 3, 1) +
              "fffffff8 : 00030000 0000001e 00030001 00000000  |................|\n",
          0),
  };
}

// A class of its own gives these rows their own suite name, while the shared base supplies the row
// as the test parameter.
class CommandLine : public test_support::CliRowTest {};

// The shared runner does the checking, so a new case needs only a row in cases().
TEST_P(CommandLine, PrintsExactly) { test_support::run_row(GetParam()); }

// Each row becomes a test of its own, so one that fails does not hide the others and can be run
// alone by its name.
INSTANTIATE_TEST_SUITE_P(Ringview, CommandLine, ::testing::ValuesIn(cases()), test_support::RowName{});

// ringview in dir with standard output on the file "listing", which may grow to limit bytes
// only (writes past it fail, as on a full disk); returns the exit status.
int run_with_output_limit(const test_support::TempDir& dir, const std::vector<std::string>& args, rlim_t limit) {
  // Worked out before the fork, so that the child has only to redirect, set the limit and start
  // the program.
  const std::string program = test_support::program_path("ringview");
  const pid_t pid = ::fork();
  if (pid == 0) {
    // O_TRUNC matters because the test calls this twice in one folder: without it, the second run
    // could leave the first run's text behind in either file.
    const int out = ::open(dir.file("listing").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = ::open(dir.file("errors").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The limit holds for each file the process writes, so the short message in "errors" still
    // fits. Going past it normally kills the process with SIGXFSZ. The child ignores that signal
    // below, and an ignored signal stays ignored across execv, so ringview sees a failed write
    // instead.
    const rlimit size{limit, limit};
    // The steps run from left to right and the first failure ends the child with 126, which keeps
    // a broken setup apart from ringview's own statuses. _exit is used because the child is a copy
    // of the test program and must not run its exit handlers or flush its buffers a second time.
    if (out < 0 || err < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0 || ::chdir(dir.path().c_str()) != 0 ||
        ::setrlimit(RLIMIT_FSIZE, &size) != 0) {
      ::_exit(126);
    }
    ::signal(SIGXFSZ, SIG_IGN);
    // execv takes pointers to non-const characters but does not change the strings, so the casts
    // are sound. The pointers refer to program and args, which the child holds in its own copy of
    // memory until the new program replaces it.
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    // execv finds the end of the list by this null pointer.
    argv.push_back(nullptr);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
  }
  // Waiting here also ensures that both files are complete before the test reads them.
  int status = 0;
  ::waitpid(pid, &status, 0);
  // A death by signal is reported as shells do, as 128 plus the signal's number: signal 11 gives
  // 139. A crash therefore cannot pass for the expected status 1.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Runs the same command twice, first with too little room and then with no limit. The second run
// shows that the status and the message came from the limit and not from the ring.
TEST(StandardOutput, AListingThatCannotBeWrittenIsReportedWithStatusOne) {
  test_support::TempDir dir;
  std::vector<Slot> slots;
  // The sequences 0 to 1999 are consecutive, so the ring is walked once from slot 0. The kind
  // column alone makes 2000 times 9, or 18000 bytes, well past the 4096 allowed below, so the
  // listing cannot fit whatever else a line holds.
  for (std::uint16_t i = 0; i < 2000; ++i) slots.push_back({i, 100u + i, i, 1});
  dir.write("s1drv.00", ring_file(kSwapped, slots));
  EXPECT_EQ(run_with_output_limit(dir, {"s1drv.00"}, 4096), 1);
  // Standard output is the file that is full, so the message has to arrive on standard error.
  EXPECT_EQ(dir.read("errors"), "standard output : write error\n");
  EXPECT_EQ(run_with_output_limit(dir, {"s1drv.00"}, RLIM_INFINITY), 0);
  // The file was emptied when the second run opened it, so nothing from the first run can remain
  // here.
  EXPECT_EQ(dir.read("errors"), "");
}

}  // namespace
}  // namespace ringview_test
