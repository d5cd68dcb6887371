#include "ringview/rtc.hpp"

#include <cstring>
#include <iterator>

#include "common/byte_order.hpp"

namespace ringview {

namespace {

constexpr char kSeparators[6] = {'/', '/', ' ', ':', ':', '\n'};
// Two decimal digits for each of the two nibbles of a byte, and its separator.
constexpr std::size_t kLongestTime = std::size(kSeparators) * 5;

// A nibble in decimal: one digit, two for the 10 to 15 of a clock that holds no valid time.
char* write_nibble(char* at, unsigned nibble) {
  if (nibble >= 10) {
    *at++ = '1';
    nibble -= 10;
  }
  *at++ = static_cast<char>('0' + nibble);
  return at;
}

}  // namespace

void print_rtc(common::Output& out, const common::StorageView& tail) {
  out.put("RTC情報：");
  // Formatted in place, in one piece: the line comes with every obstacle and SSB entry.
  char* at = out.room(kLongestTime);
  for (std::size_t b = 0; b < std::size(kSeparators); ++b) {
    const std::uint8_t v = tail.byte(b);
    at = write_nibble(at, v >> 4);
    at = write_nibble(at, v & 0xF);
    *at++ = kSeparators[b];
  }
  out.wrote(at);
}

RtcTailBytes rtc_tail_bytes(const common::StorageView& entry) {
  RtcTailBytes tail;
  const std::size_t size = entry.size();
  if (size >= kRtcTailLength && size % 4 == 0) {
    // The usual entry: its tail is four whole words, each stored as a word of the dump.
    std::memcpy(tail.bytes, entry.data() + (size - kRtcTailLength), kRtcTailLength);
    if (entry.storage() == common::Storage::word_swapped) common::reverse_words(tail.bytes, kRtcTailLength);
    return tail;
  }
  for (std::size_t i = 0; i < kRtcTailLength; ++i) {
    if (size + i >= kRtcTailLength) tail.bytes[i] = entry.byte(size + i - kRtcTailLength);
  }
  return tail;
}

}  // namespace ringview
