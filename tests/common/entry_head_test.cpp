#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "common/entry_head.hpp"

namespace {

using common::Storage;

// The head fields as the view's own readers give them, field by field.
common::EntryHeadFields fields_through_view(const common::StorageView& view) {
  return {view.half(0), view.word(4), view.half(8), view.byte(10), view.byte(11)};
}

}  // namespace

// In every storage and for every length from none to past the head, the head read in one go
// equals the fields read one by one through the view, zeros where the entry ends early.
TEST(EntryHead, ReadsTheFieldsAsTheViewDoesInEveryStorageAndLength) {
  std::vector<std::uint8_t> bytes(16);
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(0x11 * (i + 1) + 3);
  for (const Storage storage : {Storage::word_swapped, Storage::big_endian, Storage::little_endian}) {
    for (std::size_t size = 0; size <= bytes.size(); ++size) {
      const common::StorageView view(bytes.data(), size, storage);
      const common::EntryHeadFields expected = fields_through_view(view);
      const common::EntryHeadFields head = common::read_entry_head_fields(view);
      SCOPED_TRACE(testing::Message() << "storage " << static_cast<int>(storage) << ", size " << size);
      EXPECT_EQ(head.at0, expected.at0);
      EXPECT_EQ(head.at4, expected.at4);
      EXPECT_EQ(head.at8, expected.at8);
      EXPECT_EQ(head.at10, expected.at10);
      EXPECT_EQ(head.at11, expected.at11);
    }
  }
}

// The fields of a known head, so that both readers cannot be wrong alike.
TEST(EntryHead, ReadsAWordSwappedHeadAtItsMappedOffsets) {
  // Logical (big-endian) head 0001 0000 | 00000064 | 0007 'E' 02, every word stored reversed.
  const std::uint8_t stored[12] = {0x00, 0x00, 0x01, 0x00, 0x64, 0x00, 0x00, 0x00, 0x02, 'E', 0x07, 0x00};
  const common::EntryHeadFields head =
      common::read_entry_head_fields(common::StorageView(stored, sizeof stored, Storage::word_swapped));
  EXPECT_EQ(head.at0, 0x0001);
  EXPECT_EQ(head.at4, 100u);
  EXPECT_EQ(head.at8, 7);
  EXPECT_EQ(head.at10, 'E');
  EXPECT_EQ(head.at11, 2);
}
