/*
 * Checks the text that the code-name, bit-name and hex-dump printers and the digit writers send to
 * an Output. Each case prints inside a lambda given to test_support::capture, which hands back the
 * printed text for comparison. The name cases share kCauses, whose repeated and zero codes
 * separate an exact lookup from a mask test.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "common/code_table.hpp"
#include "common/hex_dump.hpp"
#include "tests/support/capture.hpp"

namespace {

// The second 0x80 row shows up in a bit list but never in an exact lookup, and the 0x00 row the
// other way round.
constexpr common::CodeName kCauses[] = {
    {0x80, "stop"}, {0x40, "off"}, {0x00, "never"}, {0x80, "again"}};

}  // namespace

TEST(CodeTable, CodeNameTakesFirstExactRowElseHex) {
  EXPECT_EQ(test_support::capture([](auto& o) { common::print_code_name(o, "*", 0x80, kCauses); }), "*stop");
  EXPECT_EQ(test_support::capture([](auto& o) { common::print_code_name(o, nullptr, 0x00, kCauses); }), "never");
  EXPECT_EQ(test_support::capture([](auto& o) { common::print_code_name(o, nullptr, 0x33, kCauses); }), "00000033");
}

TEST(CodeTable, BitNamesJoinEveryWhollySetMaskAndSkipZeroMasks) {
  // 0xC0 is 0x80 | 0x40, so three rows match, in table order.
  EXPECT_EQ(test_support::capture([](auto& o) { common::print_bit_names(o, "c=", 0xC0, kCauses); }), "c=stop:off:again");
  EXPECT_EQ(test_support::capture([](auto& o) { common::print_bit_names(o, "c=", 0x01, kCauses); }), "c=00000001");
  EXPECT_EQ(test_support::capture([](auto& o) { common::print_bit_names(o, nullptr, 0x00, kCauses); }), "00000000");
}

TEST(HexDump, RowShowsBigEndianMemoryInBothStoragesAndDropsTheTail) {
  // Sixteen bytes fill the one row, and the four 9s are the tail to be dropped.
  const std::uint8_t logical[20] = {0x4A, 0x4F, 0x42, 0x20, 0, 0, 0, 1, 0, 0, 0, 0, 0x7F, 0x80, 0x20, 0, 9, 9, 9, 9};
  std::uint8_t swapped[20];
  // Puts logical byte b where word-swapped storage keeps it, so both views must print the same
  // row.
  for (std::size_t b = 0; b < 20; ++b) swapped[common::byte_offset(common::Storage::word_swapped, b)] = logical[b];
  const std::string expected = "00002000 : 4a4f4220 00000001 00000000 7f802000  |JOB .......... .|\n";
  EXPECT_EQ(test_support::capture([&](auto& o) {
              common::hex_dump_entry(o, 0x2000, common::StorageView(logical, 20, common::Storage::big_endian));
            }),
            expected);
  EXPECT_EQ(test_support::capture([&](auto& o) {
              common::hex_dump_entry(o, 0x2000, common::StorageView(swapped, 20, common::Storage::word_swapped));
            }),
            expected);
  // Fifteen bytes make no full row of 16, so nothing is printed.
  EXPECT_EQ(test_support::capture([&](auto& o) {
              common::hex_dump_entry(o, 0, common::StorageView(logical, 15, common::Storage::big_endian));
            }),
            "");
}

TEST(Output, DigitWritersMatchPrintf) {
  const std::string text = test_support::capture([](common::Output& o) {
    o.hex(0xABCDEF12, 8);
    o.put(' ');
    o.dec(42, 10);
    o.put(' ');
    o.sdec(-7);
    o.put(' ');
    o.dec(0);
    o.printf(" %s:%04x", "x", 0x1F);
  });
  char expected[64];
  std::snprintf(expected, sizeof expected, "%08x %10u %d %u %s:%04x", 0xABCDEF12u, 42u, -7, 0u, "x", 0x1F);
  EXPECT_EQ(text, expected);
}

TEST(Output, LongTextsPassThroughASmallBuffer) {
  const std::string big(100000, 'z');
  const std::string text = test_support::capture([&](common::Output& o) {
    o.put(big);
    o.printf("%s", big.c_str());
  });
  EXPECT_EQ(text, big + big);
}
