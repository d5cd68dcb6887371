// From a generated web dump through dumpcarve to the programs that read its area files.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "common/byte_order.hpp"
#include "tests/dumpcarve/fixtures.hpp"
#include "tests/support/run_program.hpp"
#include "tests/support/temp_dir.hpp"
#include "tools/gen/web_dump.hpp"

namespace {

using test_support::program_path;
using test_support::run_program;

// Looks only for the file, so that a missing program fails with a clear message before it is
// started.
bool built(const std::string& program) {
  struct stat info;
  return ::stat(program_path(program).c_str(), &info) == 0;
}

// Entries of a ring file whose time stamp shows they were written.
std::size_t written_entries(const std::string& ring) {
  // The ring must be whole, as no length is checked here. Its 16-byte header holds the entry count
  // at byte 4 and the entry size at byte 8, and each entry has its time stamp at its own byte 4.
  // With entries of 64 bytes, entry 2 is judged by the word at 16 + 128 + 4 = 148.
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(ring.data());
  const std::uint32_t count = common::load_le32(bytes + 4);
  const std::uint32_t size = common::load_le32(bytes + 8);
  std::size_t written = 0;
  for (std::size_t i = 0; i < count; ++i) {
    if (common::load_le32(bytes + 16 + i * size + 4) != 0) ++written;
  }
  return written;
}

std::size_t occurrences(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  // The search goes on one byte after each hit, so overlapping hits count too: "aa" is found twice
  // in "aaa".
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// Filled in place by carve(). The tests then start further programs in dir, beside the area files
// the run left there, and compare those files with dump.
struct Carved {
  test_support::TempDir dir;
  gen::Bytes dump;
  test_support::RunResult run;
};

void carve(Carved& c, gen::HardFlag hard) {
  // A fixed seed, so that the two tests ask for dumps that differ only in the hardware flag.
  gen::Random random(7);
  c.dump = gen::web_dump("CACHE00", hard, random);
  c.dir.write("CACHE00.DMP", std::string(c.dump.begin(), c.dump.end()));
  c.run = run_program(program_path("dumpcarve"), {"-w"}, c.dir.path());
}

}  // namespace

TEST(DumpcarvePipeline, WebDumpToAreaFilesToRingviewAndHardflag) {
  Carved c;
  carve(c, gen::HardFlag::flagged);
  using namespace dumpcarve_test;
  EXPECT_EQ(c.run.status, 0);
  EXPECT_EQ(c.run.out, trace_lines(0) + trace_lines(1) + giji_lines(0) + giji_lines(1) +
                           "MSGCOM.TXT : Complete\nC0-MSG.TXT : Complete\nC1-MSG.TXT : Complete\n");

  // Each ring file is the bytes of its ring in the cache image, header included.
  // The cache record comes first: its data start after the prefix and the body.
  const std::string whole(c.dump.begin(), c.dump.end());
  // The prefix is 5 bytes, with the body length as two hexadecimal digits at byte 2: "MM30 " would
  // put the data at 5 + 48 = 53.
  const std::size_t cache_start = 5 + std::stoul(whole.substr(2, 2), nullptr, 16);
  std::size_t at = cache_start + gen::cache_trace_block + gen::trace_block_bytes;  // trace block 1
  for (const gen::RingShape& ring : gen::trace_block_rings()) {
    // The rings lie back to back, so each length also leads to the next ring.
    const std::size_t length = 16 + std::size_t{ring.entry_count} * ring.entry_size;
    EXPECT_EQ(c.dir.read(std::string(ring.name) + ".01"), whole.substr(at, length)) << ring.name;
    at += length;
  }
  const std::string messages = c.dir.read("C0-MSG.TXT");
  // Whole lines only: 80 columns and CR LF.
  EXPECT_EQ(messages.size() % 82, 0u);
  EXPECT_GT(messages.size(), 0u);
  EXPECT_EQ(messages.substr(0, 11), "2026/12/22 ");

  // The status is the answer: 1 for a flagged dump, 0 for a clear one.
  const auto hardflag = run_program(program_path("hardflag"), {}, c.dir.path());
  EXPECT_EQ(hardflag.status, 1);

  ASSERT_TRUE(built("ringview")) << "ringview is not built";
  const auto listing = run_program(program_path("ringview"), {"s1host.00", "s1err.01"}, c.dir.path());
  EXPECT_EQ(listing.status, 0);
  // ringview lists an entry only if it was written, so the count is compared with the time stamps,
  // not with the ring's capacity.
  EXPECT_EQ(occurrences(listing.out, "Trace Kind = HCMDTRC"), written_entries(c.dir.read("s1host.00")));
  EXPECT_EQ(occurrences(listing.out, "Trace Kind = ERRTRC"), written_entries(c.dir.read("s1err.01")));
}

TEST(DumpcarvePipeline, ClearHardwareFlagAnswersZero) {
  Carved c;
  carve(c, gen::HardFlag::clear);
  EXPECT_EQ(c.run.status, 0);
  // A full-size area shows that the 0 below is an answer about real data, not about an empty file.
  EXPECT_EQ(c.dir.read("s1hard.00").size(), 10240u);
  EXPECT_EQ(run_program(program_path("hardflag"), {}, c.dir.path()).status, 0);
}
