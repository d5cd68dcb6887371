// Pieces of a line formatted straight into the room that Output::room() gives: a line that
// comes with every entry is then written in one piece instead of one call a field.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "common/digits.hpp"

namespace common {

// The room one put_decimal() may take: its padding store and the longest number.
inline constexpr std::size_t kDecimalRoom = kShortPadding + 20;

// text at `at`; returns its end.
inline char* put_text(char* at, std::string_view text) {
  std::memcpy(at, text.data(), text.size());
  return at + text.size();
}

// v in decimal, padded on the left with blanks to width columns like "%*u" (width at most
// kShortPadding); returns the end.
inline char* put_decimal(char* at, std::uint64_t v, int width = 0) {
  const int length = decimal_length(v);
  return write_decimal(write_short_padding(at, width - length), v, length);
}

}  // namespace common
