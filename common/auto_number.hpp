// Numbers typed on command lines, read with automatic base.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace common {

struct AutoNumber {
  std::uint64_t value;  // modulo 2^64; a leading "-" negates it
  std::size_t used;     // characters taken, 0 when no digit was read
};

// "0x" or "0X" and hexadecimal digits, a leading "0" and octal digits, else decimal digits;
// reading stops at the first character that does not belong, and no digits give 0. With
// blanks_and_sign, leading blanks and one "+" or "-" are taken first, as strtol does.
// A value too large for 64 bits saturates.
AutoNumber parse_auto_base(std::string_view text, bool blanks_and_sign = false);

}  // namespace common
