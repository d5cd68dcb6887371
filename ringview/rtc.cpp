/*
 * Copies out the closing bytes of an entry and prints the first six as date and time.
 */
#include "ringview/rtc.hpp"

namespace ringview {

void print_rtc(common::Output& out, const common::StorageView& tail) {
  static constexpr char kSeparators[6] = {'/', '/', ' ', ':', ':', '\n'};
  out.put("RTC情報：");
  for (std::size_t b = 0; b < 6; ++b) {
    const std::uint8_t v = tail.byte(b);
    out.dec(v >> 4);
    out.dec(v & 0xF);
    out.put(kSeparators[b]);
  }
}

RtcTailBytes rtc_tail_bytes(const common::StorageView& entry) {
  RtcTailBytes tail;
  const std::size_t size = entry.size();
  for (std::size_t i = 0; i < kRtcTailLength; ++i) {
    // A 10-byte entry fills tail bytes 6 to 15 from its bytes 0 to 9; the test also keeps the
    // unsigned index from wrapping.
    if (size + i >= kRtcTailLength) tail.bytes[i] = entry.byte(size + i - kRtcTailLength);
  }
  return tail;
}

}  // namespace ringview
