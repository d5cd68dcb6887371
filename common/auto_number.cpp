/*
 * Parses an unsigned 64-bit number whose prefix picks base 16, 8 or 10, and returns it with the
 * index just past its last digit.
 */
#include "common/auto_number.hpp"

#include <limits>

namespace common {

namespace {

int digit_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  // Above every base, so any other character ends the number.
  return 99;
}

}  // namespace

AutoNumber parse_auto_base(std::string_view text, bool blanks_and_sign) {
  std::size_t at = 0;
  bool negative = false;
  if (blanks_and_sign) {
    while (at < text.size() && (text[at] == ' ' || (text[at] >= '\t' && text[at] <= '\r'))) ++at;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
  }

  unsigned base = 10;
  std::size_t digits_from = at;
  if (at < text.size() && text[at] == '0') {
    const bool x = at + 1 < text.size() && (text[at + 1] == 'x' || text[at + 1] == 'X');
    // The x counts only when a hex digit follows: "0xg" is read as octal 0, ending at index 1.
    if (x && at + 2 < text.size() && digit_value(text[at + 2]) < 16) {
      base = 16;
      digits_from = at + 2;
    } else {
      base = 8;
    }
  }

  std::uint64_t value = 0;
  bool saturated = false;
  std::size_t end = digits_from;
  constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
  while (end < text.size() && digit_value(text[end]) < static_cast<int>(base)) {
    const unsigned d = static_cast<unsigned>(digit_value(text[end]));
    // Tested before multiplying, so nothing wraps: 18446744073709551615 still fits, while a last
    // digit of 6 saturates. Later digits are still consumed.
    if (value > (kMax - d) / base) saturated = true;
    value = saturated ? kMax : value * base + d;
    ++end;
  }
  // Without digits the end is 0, even if blanks or a sign were passed.
  if (end == digits_from && base != 8) return {0, 0};
  // Negation wraps modulo 2^64, so "-1" gives the largest value.
  if (negative) value = 0 - value;
  return {value, end};
}

}  // namespace common
