/*
 * Checks the helpers that make sense of an early trace file before its entries are decoded: the
 * kind taken from the file name, the byte order taken from the 16 header bytes, and the offset and
 * address label of the oldest entry. The ring tests build headers as structs, while the generation
 * test parses literal bytes, so a wrong byte order and wrong ring arithmetic fail apart. The tests
 * share no state and open no file.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ringweave/early_format.hpp"
#include "ringweave/file_names.hpp"
#include "ringweave/trace_kinds.hpp"

namespace {

TEST(TraceKinds, FileNamesTellTheKind) {
  struct Case {
    const char* name;
    std::optional<std::size_t> kind;
  };
  const std::vector<Case> cases = {
      {"hcmd.00", 1},           {"C0-HCMD.01", 1},        {"d-hostco.trc", 1},   {"host", 1},
      {"drv.bin", 0},           {"c-drivec.00", 0},       {"inter.00", 2},       {"int", 2},
      {"module.00", 3},         {"c1-modu.01", 3},        {"job.00", 4},         {"ssb.00", 5},
      {"err.00", 6},            {"c0-err.00", 6},         {"obs.00", 7},         {"d-fail.00", 7},
      {"fail.00", 7},           {"down.00", 8},           {"c1-luchg.01", 9},    {"luc.00", 9},
      {"dump\\C0-JOB.00", 4},   {"dump/c0-job.00", 4},    {"job\\result.txt", std::nullopt},
      {"luchg.00", 9}, {"lu.00", std::nullopt}, {"result.txt", std::nullopt}, {"", std::nullopt}, {"c2-hcmd.00", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ringweave::kind_from_file_name(c.name), c.kind) << c.name;
}

TEST(TraceKinds, LabelsAreNineCharacters) {
  for (const ringweave::TraceKind& kind : ringweave::trace_kinds) EXPECT_EQ(kind.label.size(), 9u) << kind.label;
}

// Two dots leave the folder only as a whole path component, so out/..result stays inside.
// Backslashes separate folders just as slashes do.
TEST(FileNames, ReportsStayInTheWorkingFolder) {
  EXPECT_TRUE(ringweave::stays_in_working_folder("result.txt"));
  EXPECT_TRUE(ringweave::stays_in_working_folder("out\\result.txt"));
  EXPECT_TRUE(ringweave::stays_in_working_folder("out/..result"));
  EXPECT_FALSE(ringweave::stays_in_working_folder("/tmp/result.txt"));
  EXPECT_FALSE(ringweave::stays_in_working_folder("\\result.txt"));
  EXPECT_FALSE(ringweave::stays_in_working_folder("..\\result.txt"));
  EXPECT_FALSE(ringweave::stays_in_working_folder("out/../../result.txt"));
  EXPECT_FALSE(ringweave::stays_in_working_folder(".."));
  EXPECT_EQ(ringweave::host_path("a\\b\\c.txt"), "a/b/c.txt");
}

// The oldest slot is the write position modulo the entry count: 7 with 5 entries gives slot 2, so
// at base 16 the ring starts at 16 + 2 * 0x20 = 80. Labels run backwards from there, which puts
// slot 0 at 0x00200040 - 0x40 = 0x00200000.
TEST(RingGeometry, OldestSlotAndAddressLabels) {
  struct Case {
    std::uint32_t write_position;
    std::uint32_t oldest_slot;
  };
  // entry_count 5: a running write position counts round the ring any number of times.
  const std::vector<Case> cases = {{0, 0}, {5, 0}, {10, 0}, {7, 2}, {4, 4}, {0xFFFFFFFF, 0}};
  for (std::uint64_t base : {16u, 26u}) {
    for (const Case& c : cases) {
      const ringweave::EarlyTraceHeader header{0x00200040, 5, 0x20, c.write_position};
      const ringweave::RingGeometry ring = ringweave::ring_geometry(header, base);
      EXPECT_EQ(ring.start, base + c.oldest_slot * 0x20) << c.write_position;
      EXPECT_EQ(ring.end, base + 5 * 0x20);
      EXPECT_EQ(ringweave::address_label(ring, ring.start), 0x00200040u) << c.write_position;
      // Slot k lies (k - oldest) entries from the oldest, modulo 2^32.
      EXPECT_EQ(ringweave::address_label(ring, base), 0x00200040u - c.oldest_slot * 0x20);
    }
  }
}

// The position is below the count, so it is the slot itself. The product needs about 40 bits; in
// 32 bits it would wrap to 0xFFFFFE00.
TEST(RingGeometry, HugeHeadersStayIn64Bits) {
  const ringweave::EarlyTraceHeader header{0, 0xFFFFFFFF, 256, 0xFFFFFFFE};
  const ringweave::RingGeometry ring = ringweave::ring_geometry(header, 16);
  EXPECT_EQ(ring.start, 16 + std::uint64_t{0xFFFFFFFE} * 256);
  EXPECT_EQ(ring.end, 16 + std::uint64_t{0xFFFFFFFF} * 256);
}

TEST(GenerationTest, HeaderByteEightOpensEntrySize) {
  const std::uint8_t first[16] = {0, 0, 0, 0, 5, 0, 0, 0, 0x20, 0, 0, 0, 7, 0, 0, 0};
  const std::uint8_t second[16] = {0, 0, 0, 0, 0, 0, 0, 5, 0, 0, 0, 0x20, 0, 0, 0, 7};
  EXPECT_FALSE(ringweave::header_is_second_generation(first));
  EXPECT_TRUE(ringweave::header_is_second_generation(second));
  const auto h1 = ringweave::read_early_header(common::StorageView(first, 16, ringweave::generation_storage(false)));
  const auto h2 = ringweave::read_early_header(common::StorageView(second, 16, ringweave::generation_storage(true)));
  EXPECT_EQ(h1.entry_count, 5u);
  EXPECT_EQ(h1.entry_size, 0x20u);
  EXPECT_EQ(h1.write_position, 7u);
  EXPECT_EQ(h2.entry_count, 5u);
  EXPECT_EQ(h2.entry_size, 0x20u);
  EXPECT_EQ(h2.write_position, 7u);
  // A first-generation entry size that is a multiple of 256 reads as the other generation.
  const std::uint8_t multiple[16] = {0, 0, 0, 0, 5, 0, 0, 0, 0x00, 0x01, 0, 0, 0, 0, 0, 0};
  EXPECT_TRUE(ringweave::header_is_second_generation(multiple));
}

}  // namespace
