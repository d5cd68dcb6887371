#include "common/hex_rows.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

std::string scalar_rows(std::uint32_t address, const Bytes& stored, bool swapped) {
  std::string text(stored.size() / 16 * common::kHexRowLength, '\0');
  const char* end = common::write_hex_rows_scalar(text.data(), address, stored.data(), stored.size() / 16, swapped);
  // The writer returns the place after its last character, so this also checks that a row is
  // exactly kHexRowLength long.
  EXPECT_EQ(end, text.data() + text.size());
  return text;
}

// The rows as the format strings describe them, byte by byte.
std::string printf_rows(std::uint32_t address, const Bytes& stored, bool swapped) {
  std::string text;
  char piece[16];
  for (std::size_t r = 0; r < stored.size() / 16; ++r) {
    // The cast keeps 32 bits, so the label after fffffff0 is 00000000.
    std::snprintf(piece, sizeof piece, "%08x :", static_cast<unsigned>(address + 16 * r));
    text += piece;
    std::string shown;
    for (std::size_t j = 0; j < 16; ++j) {
      // Swapped storage reverses each word: j = 5 gives 4 + 3 - 1 = 6, so column 5 shows the
      // stored byte 6 of the row.
      const std::uint8_t b = stored[16 * r + (swapped ? (j & ~3u) + 3 - (j & 3) : j)];
      std::snprintf(piece, sizeof piece, "%s%02x", j % 4 == 0 ? " " : "", b);
      text += piece;
      shown += (b >= 0x20 && b <= 0x7E) ? static_cast<char>(b) : '.';
    }
    text += "  |" + shown + "|\n";
  }
  return text;
}

Bytes random_bytes(std::mt19937& random, std::size_t size) {
  Bytes bytes(size);
  for (std::uint8_t& b : bytes) b = static_cast<std::uint8_t>(random());
  return bytes;
}

// Column j of row r holds r + 17 j: every byte value in every column, over 256 rows.
Bytes every_value_in_every_column() {
  Bytes bytes(256 * 16);
  // The cast reduces the sum modulo 256: row 1, column 2 holds 1 + 34 = 35. Within one column the
  // value grows by one a row, so 256 rows pass through all 256 values.
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i / 16 + 17 * (i % 16));
  return bytes;
}

// Labels that put every digit in every place, and rows that run past 0xffffffff.
std::vector<std::uint32_t> labels() {
  std::vector<std::uint32_t> all = {0x00000000, 0xFFFFFFF0, 0xFFFFFF00, 0x89ABCDEF, 0x01234567};
  for (unsigned place = 0; place < 8; ++place) {
    for (std::uint32_t digit = 0; digit < 16; ++digit) all.push_back(digit << (4 * place) | 0x5);
  }
  return all;
}

}  // namespace

TEST(HexRows, ScalarRowsReadAsTheirFormat) {
  std::mt19937 random(3);
  const Bytes fixed = every_value_in_every_column();
  for (const bool swapped : {false, true}) {
    EXPECT_EQ(scalar_rows(0x2000, fixed, swapped), printf_rows(0x2000, fixed, swapped));
    for (const std::uint32_t label : labels()) {
      const Bytes bytes = random_bytes(random, 48);
      EXPECT_EQ(scalar_rows(label, bytes, swapped), printf_rows(label, bytes, swapped)) << std::hex << label;
    }
  }
}

#if defined(__SSE2__)

std::string sse2_rows(std::uint32_t address, const Bytes& stored, bool swapped) {
  std::string text(stored.size() / 16 * common::kHexRowLength, '\0');
  const char* end = common::write_hex_rows_sse2(text.data(), address, stored.data(), stored.size() / 16, swapped);
  EXPECT_EQ(end, text.data() + text.size());
  return text;
}

using JsonRowWriter = char* (*)(char*, std::uint32_t, const std::uint8_t*, std::size_t, bool);

std::string json_rows(JsonRowWriter write, std::uint32_t address, const Bytes& stored, bool swapped) {
  std::string text(stored.size() / 16 * common::kMostJsonHexRow, '\0');
  const char* end = write(text.data(), address, stored.data(), stored.size() / 16, swapped);
  text.resize(static_cast<std::size_t>(end - text.data()));
  return text;
}

// The JSON strings of the rows, of both writers, are the rows without their line ends, quoted,
// with every quote and back-slash among the characters escaped.
TEST(HexRows, JsonRowsOfBothWritersAreTheQuotedRows) {
  std::mt19937 random(9);
  const Bytes fixed = every_value_in_every_column();
  for (const bool swapped : {false, true}) {
    for (std::size_t size = 0; size <= 600; ++size) {
      const Bytes bytes = size == 600 ? fixed : random_bytes(random, size);
      const std::string rows = scalar_rows(0x3000, bytes, swapped);
      std::string expected;
      for (std::size_t row = 0; row < rows.size(); row += common::kHexRowLength) {
        if (row > 0) expected += ',';
        expected += '"';
        for (const char c : rows.substr(row, common::kHexRowLength - 1)) {
          if (c == '"' || c == '\\') expected += '\\';
          expected += c;
        }
        expected += '"';
      }
      EXPECT_EQ(json_rows(common::write_json_hex_rows_scalar, 0x3000, bytes, swapped), expected) << size;
      EXPECT_EQ(json_rows(common::write_json_hex_rows_sse2, 0x3000, bytes, swapped), expected) << size;
    }
  }
}

TEST(HexRows, VectorRowsEqualScalarRows) {
  std::mt19937 random(5);
  const std::vector<std::uint32_t> all_labels = labels();
  const Bytes fixed = every_value_in_every_column();
  for (const bool swapped : {false, true}) {
    EXPECT_EQ(sse2_rows(0x2000, fixed, swapped), scalar_rows(0x2000, fixed, swapped));
    // Sizes up to 2050 give 0 to 128 full rows, with tails of 0 to 15 bytes that both writers must
    // leave out.
    for (std::size_t size = 0; size <= 2050; ++size) {
      const Bytes bytes = random_bytes(random, size);
      const std::uint32_t label = all_labels[size % all_labels.size()];
      ASSERT_EQ(sse2_rows(label, bytes, swapped), scalar_rows(label, bytes, swapped))
          << "size " << size << ", label " << std::hex << label << (swapped ? ", word-swapped" : "");
    }
  }
}

#endif

namespace {

// Bare digits as "%02x" gives them, a byte at a time in the order shown.
std::string printf_digits(const Bytes& stored, bool swapped) {
  std::string text;
  char pair[3];
  for (std::size_t i = 0; i < stored.size(); ++i) {
    std::snprintf(pair, sizeof pair, "%02x", stored[swapped ? i ^ 3 : i]);
    text += pair;
  }
  return text;
}

std::string digits_of(char* (*write)(char*, const std::uint8_t*, std::size_t, bool), const Bytes& stored,
                      bool swapped) {
  std::string text(2 * stored.size(), '\0');
  EXPECT_EQ(write(text.data(), stored.data(), stored.size(), swapped), text.data() + text.size());
  return text;
}

}  // namespace

// Sizes on both sides of every sixteen-byte step; word-swapped bytes come in whole words.
TEST(HexRows, BareDigitsOfEveryWriterReadAsTheirFormat) {
  std::mt19937 random(9);
  const Bytes fixed = every_value_in_every_column();
  for (const bool swapped : {false, true}) {
    EXPECT_EQ(digits_of(common::write_hex_bytes, fixed, swapped), printf_digits(fixed, swapped));
    for (std::size_t size = 0; size <= 80; size += swapped ? 4 : 1) {
      const Bytes bytes = random_bytes(random, size);
      const std::string expected = printf_digits(bytes, swapped);
      EXPECT_EQ(digits_of(common::write_hex_bytes_scalar, bytes, swapped), expected) << size;
#if defined(__SSE2__)
      EXPECT_EQ(digits_of(common::write_hex_bytes_sse2, bytes, swapped), expected) << size;
#endif
    }
  }
}
