#include "autocarve/status_text.hpp"

namespace autocarve {

namespace {

// Status bytes in the order the DATE line shows them: month, day, year, hour, minute, second.
constexpr int kDateOrder[] = {1, 2, 0, 3, 4, 5};
constexpr char kDateSeparators[] = {'/', '/', ' ', ':', ':'};

}  // namespace

std::string status_text(const std::uint8_t* status_block) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text = "DATE:";
  for (int i = 0; i < 6; ++i) {
    const std::uint8_t b = status_block[kDateOrder[i]];
    text += kDigits[b >> 4];
    text += kDigits[b & 0xF];
    if (i < 5) text += kDateSeparators[i];
  }
  text += "\r\nSTATUS:Complete\r\n";
  return text;
}

}  // namespace autocarve
