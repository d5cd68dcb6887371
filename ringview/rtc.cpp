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

}  // namespace ringview
