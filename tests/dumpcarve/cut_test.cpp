// Cutting blocks into area files: lengths, short inputs and broken headers.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "tests/dumpcarve/cli_rows.hpp"

using namespace dumpcarve_test;

namespace {

// Works on its own copy, so calls can be nested and the caller's list stays as it was. A name
// already in the list keeps its place and gets the new bytes; a new name goes to the end.
Files with(Files files, const std::string& name, const std::string& bytes) {
  for (auto& [n, b] : files) {
    if (n == name) {
      b = bytes;
      return files;
    }
  }
  files.push_back({name, bytes});
  return files;
}

// Removes every entry of that name from a copy; a name that is not in the list leaves the copy
// equal to the input.
Files without(Files files, const std::string& name) {
  std::erase_if(files, [&](const auto& f) { return f.first == name; });
  return files;
}

// Has the 16-byte layout of ring() but adds no entries, so a test can claim a count and size that
// the file does not hold. With a count of 0 it is a whole area by itself.
std::string header(std::uint32_t count, std::uint32_t size) { return le32(0x98100000) + le32(count) + le32(size) + le32(0); }

// The start of trace_block('a') up to its fixed areas: 17 rings of 32 bytes and the empty one of
// 16, 560 bytes in all.
std::string rings_of_block0() {
  std::string out;
  for (std::size_t i = 0; i < 18; ++i) out += trace_ring(i, 'a');
  return out;
}

// fd_blocks() holds no message dumps, so a run that gets through all four blocks ends with this
// line.
const std::string fd_end = "LCDx00.dmp : open error\n";

// The text with each line (whole, without its line end) replaced as listed.
std::string replaced(std::string text, const std::vector<std::pair<std::string, std::string>>& lines) {
  for (const auto& [from, to] : lines) {
    // The line end in the search keeps a listed text from matching the mere beginning of a longer
    // line. It is not part of the replaced range, so it stays in the text. A line that is not
    // found fails the test and leaves the text unchanged.
    const std::size_t at = text.find(from + "\n");
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
  }
  return text;
}

}  // namespace

// The fill bytes tell the areas apart: ring 17 of block 1 is filled with 'A' + 17 = 'R', and GIJI
// ring 3 of block 0 with 'g' + 3 = 'j'. The empty s1ssb still gives a file, made of its header
// alone. In the second row 5000 old bytes give way to 32, so any leftover tail would show.
TEST(DumpcarveCut, AreaFilesHoldExactlyTheirAreas) {
  run_rows({
      row("every area of both tables, an empty ring and the skipped register areas",
          fd_blocks(),
          {"-f"},
          trace_lines(0) + trace_lines(1) + giji_lines(0) + giji_lines(1) + fd_end,
          {{"s1inter.00", trace_ring(0, 'a')},
           {"s1ssb.00", header(0, 8)},
           {"s1fcmodu.01", trace_ring(17, 'A')},
           {"s1detach.00", std::string(56576, 'd')},
           {"s1hard.00", std::string(10240, 'a')},
           {"s1hard.01", std::string(10240, 'A')},
           {"s1beasyf.00", giji_ring(3, 'g')}},
          {"hreginf0.00", "hreginf1.00", "hreginf0.01", "hreginf1.01"}),
      row("an older, longer area file is replaced whole",
          with(fd_blocks(), "s1inter.00", std::string(5000, 'z')),
          {"-f"},
          trace_lines(0) + trace_lines(1) + giji_lines(0) + giji_lines(1) + fd_end,
          {{"s1inter.00", trace_ring(0, 'a')}}),
  });
}

TEST(DumpcarveCut, FailuresEndTheRunWhereTheyHappen) {
  const std::string two_rings = trace_ring(0, 'a') + trace_ring(1, 'a');
  // An area's file exists before its header is read, which is why a short or refused header leaves
  // an empty file behind. Blocks are opened one after the other, so the lines of earlier blocks
  // stand before the error. A short header gives TRC READ ERR in block 0 of either table, but no
  // message in trace block 1.
  run_rows({
      row("block 1 file missing: block 0 is cut, then the open error ends the run",
          without(fd_blocks(), "TRC10.DMP"),
          {"-f"},
          trace_lines(0) + "read file open err:TRC10.DMP\n",
          {},
          {"s1inter.01", "s1gijif.00", "MSGCOM.TXT"}),
      row("GIJI block 0 missing",
          without(fd_blocks(), "GIJI0000.DMP"),
          {"-f"},
          trace_lines(0) + trace_lines(1) + "read file open err:GIJI0000.DMP\n"),
      row("block 1 shorter than a header: its first file stays empty, no message",
          with(fd_blocks(), "TRC10.DMP", "short"),
          {"-f"},
          trace_lines(0),
          {{"s1inter.01", ""}},
          {"s1host.01"}),
      row("block 0 header cut short",
          with(fd_blocks(), "TRC00.DMP", "0123456789"),
          {"-f"},
          "TRC READ ERR\n",
          {{"s1inter.00", ""}}),
      row("empty block 0 file",
          with(fd_blocks(), "TRC00.DMP", ""),
          {"-f"},
          "TRC READ ERR\n",
          {{"s1inter.00", ""}}),
      row("GIJI block 0 header cut short: the same message",
          with(fd_blocks(), "GIJI0000.DMP", "abc"),
          {"-f"},
          trace_lines(0) + trace_lines(1) + "TRC READ ERR\n"),
      row("entry count all 0xFF",
          with(fd_blocks(), "TRC00.DMP", trace_ring(0, 'a') + header(0xFFFFFFFF, 8) + "rest"),
          {"-f"},
          "s1inter.00 : Complete\ns1host.00 : ENTORY SIZE or ENTORY COUNT ERR\n",
          {{"s1host.00", ""}},
          {"s1drv.00"}),
      row("entry size all 0xFF in block 1",
          with(fd_blocks(), "TRC10.DMP", header(2, 0xFFFFFFFF)),
          {"-f"},
          trace_lines(0) + "s1inter.01 : ENTORY SIZE or ENTORY COUNT ERR\n",
          {{"s1inter.01", ""}}),
      row("an all-0xFF block",
          with(fd_blocks(), "TRC00.DMP", std::string(4096, '\xff')),
          {"-f"},
          "s1inter.00 : ENTORY SIZE or ENTORY COUNT ERR\n"),
  });
}

// An area the input ends inside keeps what the input supplied and is reported as a read error,
// never as complete; the cut goes on.
TEST(DumpcarveCut, InputEndingInsideAnAreaKeepsWhatItSupplied) {
  // 2^31 entries of 16 bytes: far more than any memory, and more than the file holds.
  const std::string huge = header(0x80000000u, 16);
  // One below the all-0xFF value that is refused as a header error, so the length itself gets
  // used. The product is 2^64 - 2^34 + 4, which fits 64 bits; cut to 32 bits it would be 4. In the
  // same way 2^31 x 16 = 2^35 would become 0 and pass for an empty ring.
  const std::string huger = header(0xFFFFFFFEu, 0xFFFFFFFEu);
  // After a ring that runs out of input, the next ring finds no header, which adds TRC READ ERR
  // and ends the run. Fixed areas have no header: s1detach keeps 1000 of its 56576 bytes, s1hard
  // gets none, and the run goes on to block 1.
  run_rows({
      row("a ring longer than the rest of the input",
          with(fd_blocks(), "TRC00.DMP", trace_ring(0, 'a') + huge + "tail"),
          {"-f"},
          "s1inter.00 : Complete\ns1host.00 : read error\nTRC READ ERR\n",
          {{"s1host.00", huge + "tail"}},
          {"s1job.00"}),
      row("count x size near 2^64",
          with(fd_blocks(), "TRC00.DMP", huger + "x"),
          {"-f"},
          "s1inter.00 : read error\nTRC READ ERR\n",
          {{"s1inter.00", huger + "x"}}),
      row("a fixed area cut short: later areas of the block are empty, the cut goes on",
          with(fd_blocks(), "TRC00.DMP", rings_of_block0() + std::string(1000, 'd')),
          {"-f"},
          replaced(trace_lines(0), {{"s1detach.00 : Complete", "s1detach.00 : read error"},
                                    {"s1hard.00 : Complete", "s1hard.00 : read error"}}) +
              trace_lines(1) + giji_lines(0) + giji_lines(1) + fd_end,
          {{"s1detach.00", std::string(1000, 'd')}, {"s1hard.00", ""}}),
  });
}

// An output that cannot be created or written is reported and never called complete, and
// nothing that looks whole is left under its name. A folder under the output's name cannot be
// created as a file; a file-size limit stands in for a full disk.
TEST(DumpcarveCut, OutputsThatCannotBeWrittenAreReported) {
  // blocking_folder: a folder at this output name, unless empty; file_size_limit: 0 for none.
  const auto failing = [](std::string name, Files files, std::vector<std::string> args, std::string blocking_folder,
                          std::uint64_t file_size_limit, std::string out, Files expect = {},
                          std::vector<std::string> absent = {}) {
    test_support::CliRow r = row(std::move(name), std::move(files), std::move(args), std::move(out), std::move(expect),
                                 std::move(absent));
    if (!blocking_folder.empty()) {
      // The folder name is captured by value because this function runs inside run_rows, after the
      // parameters of failing are gone.
      r.prepare = [blocking_folder](const test_support::TempDir& dir) {
        ASSERT_EQ(::mkdir(dir.file(blocking_folder).c_str(), 0755), 0);
      };
    }
    r.file_size_limit = file_size_limit;
    return r;
  };
  // Eighty spaces, which the word swap leaves unchanged. This record ends a message list, so a
  // dump that starts with it gives an empty listing.
  const std::string blank = message_record("");
  Files with_messages = fd_blocks();
  with_messages.push_back({"LCD000.dmp", std::string(16, '\0') + message_record("M") + blank});
  with_messages.push_back({"MSG0000.dmp", blank});
  with_messages.push_back({"MSG1000.dmp", blank});
  // A web dump without a cache record goes straight to the listings: 164, 82 and 0 bytes.
  const std::string info = web_record_head("INFO", 3) + "abc";
  // Where the data of the INFO record starts, just behind its head. The offsets of the message
  // lists below count from here.
  const std::uint64_t d0 = info.size() - 3;
  std::string messages_only = info;
  // The string must have its full length before the replacements, since replace throws for a
  // position past the end. Each replacement is as long as the range it covers (240, 160 and 80
  // bytes), so no later offset moves.
  messages_only.resize(d0 + 4523312 + 240, '\0');
  messages_only.replace(d0 + 4523312, 240, message_record("ONE") + message_record("TWO") + blank);
  messages_only.replace(d0 + 3986784, 160, message_record("ZERO") + blank);
  messages_only.replace(d0 + 3991904, 80, blank);
  std::string trac = trace_block('a');
  // Pads the first block to the full block size, so that the second one starts exactly where the
  // split expects it.
  trac.resize(trace_block_size, '\0');
  trac += trace_block('A');
  trac.resize(2 * trace_block_size, '\0');
  const std::string areas = trace_lines(0) + trace_lines(1) + giji_lines(0) + giji_lines(1);
  // The part of the block's lines before s1detach: the 18 rings, whose files of at most 32 bytes
  // fit under the limit of 1000 that stops s1detach.
  const std::string rings_of_block_0 = trace_lines(0).substr(0, trace_lines(0).find("s1detach.00"));
  // Each limit lies between sizes the run writes: 100 stops the listing of 164 bytes but lets 82
  // through, and 1000000 stops every block of 1534288. Where TRC00.DMP cannot be created, no input
  // is used up for it, so TRC10.DMP receives the first block of the dump. The closing TRC READ ERR
  // comes from TRC00.DMP itself, which is then a folder or the 11 bytes of the older block, too
  // short for a header.
  const std::vector<test_support::CliRow> cases = {
      failing("an area file that cannot be created ends the run", fd_blocks(), {"-f"}, "s1host.00", 0,
              "s1inter.00 : Complete\ns1host.00 : file open err(w)\n"),
      failing("an area file on a full disk ends the run and is not put in place", fd_blocks(), {"-f"}, "", 1000,
              rings_of_block_0 + "s1detach.00 : write error\n", {{"s1fcmodu.00", trace_ring(17, 'a')}},
              {"s1detach.00", "s1hard.00"}),
      failing("a listing file that cannot be created ends the listings", with_messages, {"-f"}, "C0-MSG.TXT", 0,
              areas + "MSGCOM.TXT : Complete\nC0-MSG.TXT : open error\n"),
      failing("a listing file on a full disk is not put in place; the next row goes on", {{"CACHE00.DMP", messages_only}},
              {"-w"}, "", 100,
              "no search web header\nMSGCOM.TXT : write error\nC0-MSG.TXT : Complete\nC1-MSG.TXT : Complete\n",
              {{"C0-MSG.TXT", std::string("ZERO").append(76, ' ') + "\r\n"}, {"C1-MSG.TXT", ""}}, {"MSGCOM.TXT"}),
      failing("a split block file that cannot be created: the split goes on without reading",
              {{"TRAC0.DMP", trac}}, {"-z"}, "TRC00.DMP", 0,
              "TRC00.DMP : file create error\nTRC10.DMP : Complete\nTRC READ ERR\n",
              {{"TRC10.DMP", trac.substr(0, trace_block_size)}}),
      failing("split block files on a full disk: the split goes on, an older block file stays as it was",
              {{"TRAC0.DMP", trac}, {"TRAC1.DMP", trac}, {"TRC00.DMP", "older block"}}, {"-z"}, "", 1000000,
              "TRC00.DMP : write error\nTRC10.DMP : write error\nTRC01.DMP : write error\nTRC11.DMP : write error\n"
              "TRC READ ERR\n",
              {{"TRC00.DMP", "older block"}}, {"TRC10.DMP", "TRC01.DMP", "TRC11.DMP"}),
  };
  run_rows(cases);
}

// A FIFO or folder at an input name opens as an input without bytes: the read error of an
// empty dump, at once, as a folder there always gave; nothing waits on the FIFO.
TEST(DumpcarveCut, AnInputThatIsNoRegularFileReadsAsEmpty) {
  enum class Kind { fifo, folder };
  const auto at_input = [](std::string name, Files files, std::string input, Kind kind, std::vector<std::string> args,
                           std::string out, Files expect) {
    test_support::CliRow r = row(std::move(name), std::move(files), std::move(args), std::move(out), std::move(expect));
    r.prepare = [input, kind](const test_support::TempDir& dir) {
      const std::string path = dir.file(input);
      // Both calls fail on a name that exists, so the rows leave the input out of their files.
      // Nothing ever opens the FIFO for writing, so a plain blocking open for reading would hang
      // the run here.
      ASSERT_EQ(kind == Kind::fifo ? ::mkfifo(path.c_str(), 0644) : ::mkdir(path.c_str(), 0755), 0);
    };
    return r;
  };
  const std::string blank = message_record("");
  // The two MSG dumps hold a lone blank record each, so their listings are complete though empty,
  // and they still follow the read error of the common dump.
  const Files with_messages =
      with(with(with(fd_blocks(), "MSG0000.dmp", blank), "MSG1000.dmp", blank), "LCD100.dmp", std::string(16, '\0'));
  const std::vector<test_support::CliRow> cases = {
      at_input("a FIFO at block 1: its first file stays empty and the run ends without a message",
               without(fd_blocks(), "TRC10.DMP"), "TRC10.DMP", Kind::fifo, {"-f"}, trace_lines(0), {{"s1inter.01", ""}}),
      at_input("a FIFO at the common message dump: a read error, the second choice is not tried", with_messages, "LCD000.dmp",
               Kind::fifo, {"-f"},
               trace_lines(0) + trace_lines(1) + giji_lines(0) + giji_lines(1) +
                   "LCDx00.dmp : read error\nC0-MSG.TXT : Complete\nC1-MSG.TXT : Complete\n",
               {{"MSGCOM.TXT", ""}}),
      at_input("a folder at the web dump", {}, "CACHE00.DMP", Kind::folder, {"-w"}, "CACHE0x.dmp : read error\n", {}),
  };
  run_rows(cases);
}
