/*
 * Checks decode_hex_dump in both generations with entries of 40 and 12 bytes; bytes that do not
 * fill a row of 16 are dropped.
 */
#include <gtest/gtest.h>

#include <string>

#include "ringweave/early_decoders.hpp"
#include "tests/ringweave/report_capture.hpp"

namespace {

using ringweave_test::decode;

// Bytes stand at their own offsets in both generations' hex dumps.
TEST(HexDumpDecoder, WholeRowsOnlyAndPrintableCharacters) {
  // 40 bytes make two rows; the last eight, 0x50 to 0x57, must not appear.
  gen::Bytes entry(40);
  for (std::size_t i = 0; i < entry.size(); ++i) entry[i] = static_cast<std::uint8_t>(0x30 + i);
  // 0x7F, 0x80 and 0xFF must print as dots, 0x20 as itself.
  entry[16] = 0x7F;
  entry[17] = 0x80;
  entry[18] = 0xFF;
  entry[19] = 0x20;
  const std::string rows =
      "00100000 : 30313233 34353637 38393a3b 3c3d3e3f  |0123456789:;<=>?|\n"
      "00100010 : 7f80ff20 44454647 48494a4b 4c4d4e4f  |... DEFGHIJKLMNO|\n";
  for (bool second : {false, true}) {
    EXPECT_EQ(decode(&ringweave::decode_hex_dump, second, entry), rows);
    EXPECT_EQ(decode(&ringweave::decode_hex_dump, second, gen::Bytes(entry.begin(), entry.begin() + 12)), "");
  }
}

}  // namespace
