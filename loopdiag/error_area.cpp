#include "loopdiag/error_area.hpp"

#include "common/byte_order.hpp"

namespace loopdiag {

std::string ErrorRecord::stamp(std::size_t offset) const {
  static constexpr char kDigits[] = "0123456789abcdef";
  static constexpr char kSeparators[kShownStampBytes] = {'/', '/', ' ', ':', ':', '\0'};
  std::string text;
  for (std::size_t i = 0; i < kShownStampBytes; ++i) {
    const std::uint8_t b = at_[offset + i];
    text += kDigits[b >> 4];
    text += kDigits[b & 0x0F];
    if (kSeparators[i] != '\0') text += kSeparators[i];
  }
  return text;
}

CounterBlock ErrorRecord::block(std::size_t offset) const {
  const std::uint8_t* p = at_ + offset;
  return {common::load_be16(p), common::load_be16(p + 2), common::load_be16(p + 4),
          common::load_be16(p + 14)};
}

void normalise_byte_order(ErrorArea& area, bool word_reversed) {
  if (!word_reversed) return;
  // Records are 1040 bytes, a whole number of words, so the groups counted from each
  // record's start are the groups counted from the area's start.
  static_assert(kRecordSize % 4 == 0 && kAreaSize % 4 == 0);
  common::reverse_words(area.bytes.data(), kAreaSize);
}

}  // namespace loopdiag
