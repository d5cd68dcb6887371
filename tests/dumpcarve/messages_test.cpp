// The message listing files of an FD dump.
#include <gtest/gtest.h>

#include "tests/dumpcarve/cli_rows.hpp"

using namespace dumpcarve_test;

namespace {

// Builds the input side of a row: records numbered from 0, as in "CTL0 0", "CTL0 1". No closing
// blank record is added, so a row appends blank itself or leaves the area unended on purpose.
std::string records(const std::string& stem, std::size_t count) {
  std::string out;
  for (std::size_t i = 0; i < count; ++i) out += message_record(stem + " " + std::to_string(i));
  return out;
}

// The listing expected for records() with the same stem. Asking for fewer lines than records
// checks a cap: 210 records "C 0" to "C 209" against 200 lines ending at "C 199".
std::string lines(const std::string& stem, std::size_t count) {
  std::string out;
  for (std::size_t i = 0; i < count; ++i) {
    std::string line = stem + " " + std::to_string(i);
    // The text is padded to 80 columns, so each listing line is 82 bytes with its CR LF.
    line.resize(80, ' ');
    out += line + "\r\n";
  }
  return out;
}

// Ends a message area: records after it are not listed, as the AFTER record shows.
const std::string blank = message_record("");
// The common dump's records start 16 bytes in, while the MSG dumps start with a record. The filler
// is not blank, so reading from offset 0 would spoil the first line.
const std::string lcd_header(16, '\x11');

// Adds the block dumps that a -f run needs to get as far as the message step.
Files fd_with(Files extra) {
  Files files = fd_blocks();
  files.insert(files.end(), extra.begin(), extra.end());
  return files;
}

const std::string areas = trace_lines(0) + trace_lines(1) + giji_lines(0) + giji_lines(1);
// Complete is also told for a listing that holds no line.
const std::string all_complete = "MSGCOM.TXT : Complete\nC0-MSG.TXT : Complete\nC1-MSG.TXT : Complete\n";

}  // namespace

// The 64 records of MSG1000.dmp have no blank record after them and still give Complete, so the
// cap must stop the reading before a 65th record is tried.
TEST(DumpcarveMessages, ListingFilesHoldOneCrLfLinePerRecord) {
  run_rows({
      row("all three areas, each ended by a blank record",
          fd_with({{"LCD000.dmp", lcd_header + records("COMMON", 3) + blank},
                   {"MSG0000.dmp", records("CTL0", 2) + blank + records("AFTER", 1)},
                   {"MSG1000.dmp", records("CTL1", 1) + std::string(80, '\0')}}),
          {"-f"},
          areas + all_complete,
          {{"MSGCOM.TXT", lines("COMMON", 3)}, {"C0-MSG.TXT", lines("CTL0", 2)}, {"C1-MSG.TXT", lines("CTL1", 1)}}),
      row("second choices, and a first record that begins with a space",
          fd_with({{"LCD100.dmp", lcd_header + records("SECOND", 1) + blank},
                   {"MSG0100.dmp", message_record(" LEADING SPACE")},
                   {"MSG1100.dmp", blank}}),
          {"-f"},
          areas + all_complete,
          {{"MSGCOM.TXT", lines("SECOND", 1)}, {"C0-MSG.TXT", ""}, {"C1-MSG.TXT", ""}}),
      row("full areas: at most 200 and 64 records",
          fd_with({{"LCD000.dmp", lcd_header + records("C", 210)},
                   {"MSG0000.dmp", records("X", 70)},
                   {"MSG1000.dmp", records("Y", 64)}}),
          {"-f"},
          areas + all_complete,
          {{"MSGCOM.TXT", lines("C", 200)}, {"C0-MSG.TXT", lines("X", 64)}, {"C1-MSG.TXT", lines("Y", 64)}}),
      row("an older, longer listing file is truncated",
          fd_with({{"LCD000.dmp", lcd_header + records("NEW", 1) + blank},
                   {"MSG0000.dmp", blank},
                   {"MSG1000.dmp", blank},
                   {"MSGCOM.TXT", std::string(4000, 'o')}}),
          {"-f"},
          areas + all_complete,
          {{"MSGCOM.TXT", lines("NEW", 1)}}),
  });
}

// An input that cannot be opened ends the whole step, so later listings are not made. A read error
// ends only its own row, and a partial record, here 40 bytes, is not listed.
TEST(DumpcarveMessages, ErrorsEndTheStepOrTheirRow) {
  run_rows({
      row("no common message dump: no listing file at all",
          fd_with({{"MSG0000.dmp", blank}, {"MSG1000.dmp", blank}}),
          {"-f"},
          areas + "LCDx00.dmp : open error\n",
          {},
          {"MSGCOM.TXT", "C0-MSG.TXT", "C1-MSG.TXT"}),
      row("no CTL 1 message dump: the rows before stay",
          fd_with({{"LCD000.dmp", lcd_header + blank}, {"MSG0000.dmp", records("A", 1) + blank}}),
          {"-f"},
          areas + "MSGCOM.TXT : Complete\nC0-MSG.TXT : Complete\nMSG1x00.dmp : open error\n",
          {{"C0-MSG.TXT", lines("A", 1)}},
          {"C1-MSG.TXT"}),
      row("inputs that end before the blank record: the lines read stay, the next row goes on",
          fd_with({{"LCD000.dmp", lcd_header + records("C", 2)},
                   {"MSG0000.dmp", records("X", 1) + std::string(40, 'p')},
                   {"MSG1000.dmp", records("Y", 1) + blank}}),
          {"-f"},
          areas + "LCDx00.dmp : read error\nMSG0x00.dmp : read error\nC1-MSG.TXT : Complete\n",
          {{"MSGCOM.TXT", lines("C", 2)}, {"C0-MSG.TXT", lines("X", 1)}}),
      row("a common dump shorter than its start offset",
          fd_with({{"LCD000.dmp", "tiny"}, {"MSG0000.dmp", blank}, {"MSG1000.dmp", blank}}),
          {"-f"},
          areas + "LCDx00.dmp : read error\nC0-MSG.TXT : Complete\nC1-MSG.TXT : Complete\n",
          {{"MSGCOM.TXT", ""}}),
  });
}
