#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "ringview/rtc.hpp"

using common::Storage;

// The tail holds the entry's last 16 logical bytes, zeros in front of an entry shorter than
// that, whatever the storage and whether or not the entry ends on a word.
TEST(RtcTail, HoldsTheLastSixteenLogicalBytesOfEveryEntry) {
  std::vector<std::uint8_t> bytes(40);
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(0x30 + i);
  for (const Storage storage : {Storage::word_swapped, Storage::big_endian}) {
    for (std::size_t size = 0; size <= bytes.size(); ++size) {
      const common::StorageView entry(bytes.data(), size, storage);
      const ringview::RtcTailBytes tail = ringview::rtc_tail_bytes(entry);
      for (std::size_t i = 0; i < ringview::kRtcTailLength; ++i) {
        const std::size_t missing = size < ringview::kRtcTailLength ? ringview::kRtcTailLength - size : 0;
        const std::uint8_t expected = i < missing ? 0 : entry.byte(size + i - ringview::kRtcTailLength);
        ASSERT_EQ(tail.bytes[i], expected) << "storage " << static_cast<int>(storage) << ", size " << size << ", byte " << i;
      }
    }
  }
}
