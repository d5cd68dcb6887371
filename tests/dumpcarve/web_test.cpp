// Web dumps: the record chain, the cache record's blocks and the message areas.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/dumpcarve/cli_rows.hpp"
#include "tests/support/run_program.hpp"
#include "tests/support/temp_dir.hpp"

using namespace dumpcarve_test;

namespace {

// Byte offsets into the dump's data, counted from two different bases: the trace and GIJI blocks
// from the cache record's data, the message areas from the first record's. The two only coincide
// when the cache record comes first.
constexpr std::uint64_t trace_at = 9967360;
constexpr std::uint64_t giji_at = 3473408;
constexpr std::uint64_t common_messages_at = 4523312;
constexpr std::uint64_t ctl0_messages_at = 3986784;
// 5120 bytes after the CTL 0 area, which is room for exactly 64 records of 80 bytes.
constexpr std::uint64_t ctl1_messages_at = 3991904;
// The trace blocks lie highest, so an image that ends with the second one holds the other areas
// too.
constexpr std::uint64_t image_size = trace_at + 2 * trace_block_size;

using Pieces = std::vector<std::pair<std::uint64_t, std::string>>;

// The four blocks at their offsets from p, the cache record's first data byte.
Pieces blocks_at(std::uint64_t p) {
  // Block 1 follows block 0 directly. Small letters fill block 0 and capitals block 1, so a ring
  // cut from the wrong block is noticed.
  return {{p + trace_at, trace_block('a')},
          {p + trace_at + trace_block_size, trace_block('A')},
          {p + giji_at, giji_block('g')},
          {p + giji_at + giji_block_size, giji_block('G')}};
}

// The three message areas, counted from d0, the first record's first data byte.
Pieces messages_at(std::uint64_t d0) {
  // The blank record ends each area after one line, whatever bytes come next.
  return {{d0 + common_messages_at, message_record("COMMON") + message_record("")},
          {d0 + ctl0_messages_at, message_record("ZERO") + message_record("")},
          {d0 + ctl1_messages_at, message_record("ONE") + message_record("")}};
}

Pieces both(Pieces a, const Pieces& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

std::string line(const std::string& text) {
  std::string out = text;
  out.resize(80, ' ');
  return out + "\r\n";
}

const std::string areas = trace_lines(0) + trace_lines(1) + giji_lines(0) + giji_lines(1);
const std::string all_complete = "MSGCOM.TXT : Complete\nC0-MSG.TXT : Complete\nC1-MSG.TXT : Complete\n";
// The three message areas are read from the same file, so their errors read alike.
const std::string no_messages = "CACHE0x.dmp : read error\nCACHE0x.dmp : read error\nCACHE0x.dmp : read error\n";

// The areas every complete cut of blocks_at leaves, one of each kind and controller.
Files cut_areas(Files more = {}) {
  Files files = {{"s1host.00", trace_ring(1, 'a')},
                 {"s1fcmodu.01", trace_ring(17, 'A')},
                 {"s1hard.01", std::string(10240, 'A')},
                 {"s1gijif.00", giji_ring(0, 'g')},
                 {"s1preof.01", giji_ring(4, 'G')}};
  files.insert(files.end(), more.begin(), more.end());
  return files;
}

// dumpcarve -w over FILE_NAME: head at the start, each piece at its offset, tail at size.
test_support::CliRow web_row(std::string name, std::string file_name, std::string head, Pieces pieces,
                             std::uint64_t size, std::string tail, std::string out, Files after = {},
                             std::vector<std::string> absent = {}) {
  test_support::CliRow r = row(std::move(name), {}, {"-w"}, std::move(out), std::move(after), std::move(absent));
  r.prepare = [=](const test_support::TempDir& dir) {
    write_sparse(dir, file_name, head, both(pieces, {{size, tail}}), size + tail.size());
  };
  return r;
}

}  // namespace

TEST(DumpcarveWeb, CacheRecordGivesTheBlocksAndTheFirstRecordTheMessages) {
  const std::string cache = web_record_head("CACHE00", image_size);
  const std::uint64_t p = cache.size();
  const std::string info = web_record_head("INFO", 3) + "abc";
  const std::uint64_t info_p = info.size() + web_record_head("CACHE00", image_size).size();
  const std::string overlong = web_record_head("CACHE00", image_size * 2);
  const std::string preamble = "GARBAGE";  // 'R' is no hexadecimal digit: the first data start at 5
  const std::string named_cache = web_record_head("CACHE", image_size);
  const Files common_messages = {{"MSGCOM.TXT", line("COMMON")}};
  run_rows({
      web_row("the cache record alone", "CACHE00.DMP", cache, both(blocks_at(p), messages_at(p)), p + image_size,
              "", areas + all_complete, cut_areas(common_messages)),
      web_row("a record before the cache record: messages count from the first record", "CACHE00.DMP",
              info + cache, both(blocks_at(info_p), messages_at(info.size() - 3)), info_p + image_size, "",
              areas + all_complete, cut_areas({{"C1-MSG.TXT", line("ONE")}})),
      web_row("the chain starts at the first MM within the first bytes", "CACHE00.DMP", preamble + cache,
              both(blocks_at(preamble.size() + p), messages_at(5)), preamble.size() + p + image_size, "",
              areas + all_complete, cut_areas({{"C0-MSG.TXT", line("ZERO")}})),
      web_row("bytes after the last record are no record: told, and the blocks are cut", "CACHE00.DMP", cache,
              both(blocks_at(p), messages_at(p)), p + image_size, "trailing junk",
              "no search web header\n" + areas + all_complete, cut_areas(common_messages)),
      web_row("a record named CACHE matches", "CACHE00.DMP", named_cache, blocks_at(named_cache.size()),
              named_cache.size() + image_size, "", areas + all_complete,
              cut_areas({{"s1inter.00", trace_ring(0, 'a')}})),
      web_row("CACHE01.DMP alone is searched for CACHE01", "CACHE01.DMP", web_record_head("CACHE01", image_size),
              both(blocks_at(p), messages_at(p)), p + image_size, "", areas + all_complete,
              cut_areas(common_messages)),
      web_row("CACHE00 in CACHE01.DMP is no cache record", "CACHE01.DMP", cache, messages_at(p), p + image_size,
              "", all_complete, {}, {"s1inter.00", "s1gijif.00"}),
      web_row("no cache record: straight to the message files", "CACHE00.DMP", info, messages_at(info.size() - 3),
              info.size() + common_messages_at + 200, "", "no search web header\n" + all_complete, {},
              {"s1inter.00"}),
      web_row("no MM among the first 255 bytes", "CACHE00.DMP", std::string(300, 'x'), {}, 300, "",
              "web header search err\n" + no_messages, {}, {"s1inter.00"}),
      web_row("a cache record that runs past the end of the file still gives its blocks, silently",
              "CACHE00.DMP", overlong, both(blocks_at(overlong.size()), messages_at(overlong.size())),
              overlong.size() + image_size, "", areas + all_complete,
              cut_areas({{"s1inter.01", trace_ring(0, 'A')}})),
      web_row("the first record's prefix length places the message areas", "CACHE00.DMP",
              "MM30 " + std::string(0x30, '.'), messages_at(53), 53 + common_messages_at + 160, "",
              "no search web header\n" + all_complete,
              {{"MSGCOM.TXT", line("COMMON")}, {"C0-MSG.TXT", line("ZERO")}, {"C1-MSG.TXT", line("ONE")}}),
  });
}

// -z before -w: the split runs, the web dump gives the trace areas, and the run stops there.
TEST(DumpcarveWeb, AutomaticSplitThenWebRunStopsAfterTheTraceAreas) {
  const std::string cache = web_record_head("CACHE00", image_size);
  const std::uint64_t p = cache.size();
  test_support::CliRow split = web_row("-z -w", "CACHE00.DMP", cache, both(blocks_at(p), messages_at(p)),
                                       p + image_size, "", "TRC00.DMP : Complete\nTRC10.DMP : Complete\n" +
                                           trace_lines(0) + trace_lines(1),
                                       {{"s1host.00", trace_ring(1, 'a')}, {"s1hard.01", std::string(10240, 'A')}},
                                       {"s1gijif.00", "MSGCOM.TXT"});
  split.args = {"-z", "-w"};
  const auto cut_web_dump = split.prepare;
  split.prepare = [cut_web_dump](const test_support::TempDir& dir) {
    cut_web_dump(dir);
    write_sparse(dir, "TRAC0.DMP", "", {}, 2 * trace_block_size);
  };
  test_support::run_row(split);
}

// Links planted at output names, as an archive may leave them: each is replaced by the output
// itself, so neither the web dump being cut nor a file outside the folder is written through
// them, and a dangling link creates nothing outside.
TEST(DumpcarveWeb, LinksAtOutputNamesAreReplacedNeverWrittenThrough) {
  const std::string cache = web_record_head("CACHE00", image_size);
  const std::uint64_t p = cache.size();
  test_support::TempDir dir;
  test_support::TempDir outside;
  write_sparse(dir, "CACHE00.DMP", cache, both(blocks_at(p), messages_at(p)), p + image_size);
  // Read back before the run, as the reference for the check that cutting leaves the dump as it
  // was.
  const std::string dump = dir.read("CACHE00.DMP");
  outside.write("victim", "not the engineer's to lose");
  // The worst case for the input: writing s1host.00 through this link would overwrite the very
  // dump the blocks are cut from.
  ASSERT_EQ(::symlink("CACHE00.DMP", dir.file("s1host.00").c_str()), 0);
  ASSERT_EQ(::symlink(outside.file("victim").c_str(), dir.file("MSGCOM.TXT").c_str()), 0);
  // The target does not exist, so opening the link to create a file would make "absent" in the
  // other folder. The listing of that folder's names below would show it.
  ASSERT_EQ(::symlink(outside.file("absent").c_str(), dir.file("s1err.01").c_str()), 0);
  const auto result = test_support::run_program(test_support::program_path("dumpcarve"), {"-w"}, dir.path());
  EXPECT_EQ(result.out, areas + all_complete);
  // Compared inside EXPECT_TRUE, so that a failure does not print megabytes of dump.
  EXPECT_TRUE(dir.read("CACHE00.DMP") == dump) << "the web dump changed";
  EXPECT_EQ(outside.names(), std::vector<std::string>{"victim"});
  EXPECT_EQ(outside.read("victim"), "not the engineer's to lose");
  EXPECT_EQ(dir.read("s1host.00"), trace_ring(1, 'a'));
  EXPECT_EQ(dir.read("s1err.01"), trace_ring(6, 'A'));
  EXPECT_EQ(dir.read("MSGCOM.TXT"), line("COMMON"));
  for (const char* name : {"s1host.00", "s1err.01", "MSGCOM.TXT"}) {
    struct stat info;
    // lstat looks at the entry itself. With stat a link to a regular file would pass the check
    // below as well.
    ASSERT_EQ(::lstat(dir.file(name).c_str(), &info), 0) << name;
    EXPECT_TRUE(S_ISREG(info.st_mode)) << name << " is still a link";
  }
}
