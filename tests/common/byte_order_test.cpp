#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "common/byte_order.hpp"
#include "common/storage_view.hpp"

using common::Storage;

TEST(ByteOrder, WordSwappedMapsReverseEachWord) {
  const std::size_t expected_bytes[] = {3, 2, 1, 0, 7, 6, 5, 4};
  for (std::size_t b = 0; b < 8; ++b) EXPECT_EQ(common::byte_offset(Storage::word_swapped, b), expected_bytes[b]);
  EXPECT_EQ(common::half_offset(Storage::word_swapped, 8), 10u);
  EXPECT_EQ(common::half_offset(Storage::word_swapped, 10), 8u);
  EXPECT_EQ(common::byte_offset(Storage::big_endian, 9), 9u);
  EXPECT_EQ(common::half_offset(Storage::big_endian, 10), 10u);
}

TEST(ByteOrder, EntryHeadFieldsInBothStorages) {
  // File bytes 8..11 of an entry: 0x0B 0x0A 0x34 0x12.
  const std::uint8_t bytes[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0x0B, 0x0A, 0x34, 0x12};
  const common::StorageView swapped(bytes, sizeof bytes, Storage::word_swapped);
  EXPECT_EQ(swapped.half(8), 0x1234);
  EXPECT_EQ(swapped.byte(10), 0x0A);
  EXPECT_EQ(swapped.byte(11), 0x0B);
  const common::StorageView big(bytes, sizeof bytes, Storage::big_endian);
  EXPECT_EQ(big.half(8), 0x0B0A);
  EXPECT_EQ(big.byte(10), 0x34);
  EXPECT_EQ(big.byte(11), 0x12);
  // Logical bytes 8 to 11 lie at file offsets 11, 10, 9, 8, so the word reads 12 34 0A 0B.
  EXPECT_EQ(swapped.word(8), 0x12340A0Bu);
  EXPECT_EQ(big.word(8), 0x0B0A3412u);
}

TEST(ByteOrder, ViewReadsMissingBytesAsZero) {
  const std::uint8_t bytes[6] = {1, 2, 3, 4, 5, 6};
  const common::StorageView swapped(bytes, sizeof bytes, Storage::word_swapped);
  // Logical byte 4 lies at file offset 7, which the view does not hold.
  EXPECT_EQ(swapped.byte(4), 0);
  EXPECT_EQ(swapped.byte(7), 5);
  // Bytes 4 and 5 fall on the absent offsets 7 and 6 and count as zero; 6 and 7 come from offsets
  // 5 and 4.
  EXPECT_EQ(swapped.word(4), 0x00000605u);
  EXPECT_EQ(swapped.word(1000), 0u);
  EXPECT_EQ(swapped.sub(4, 16).size(), 2u);
  EXPECT_EQ(swapped.sub(8, 4).size(), 0u);
}

TEST(ByteOrder, ReversingWordsLeavesATailShorterThanAWord) {
  char text[] = "ssem!egaab";
  common::reverse_words(text, 10);
  EXPECT_EQ(std::string(text), "message!ab");
  common::reverse_words(text, 10);
  EXPECT_EQ(std::string(text), "ssem!egaab");
}

TEST(ByteOrder, ReversingWordsTurnsEveryWholeWordOfAnyLength) {
  // Odd and even counts of words, each with every tail, against one word at a time.
  for (std::size_t n = 0; n <= 21; ++n) {
    std::string bytes;
    for (std::size_t i = 0; i < n; ++i) bytes += static_cast<char>('a' + i);
    std::string expected = bytes;
    for (std::size_t i = 0; i + 4 <= n; i += 4) std::reverse(expected.begin() + i, expected.begin() + i + 4);
    common::reverse_words(bytes.data(), n);
    EXPECT_EQ(bytes, expected) << n;
  }
}
