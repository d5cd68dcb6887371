// Numbers formatted straight into a buffer, digit pairs at a time: the writers behind
// common::Output's hexadecimal and decimal numbers and the hex dump's scalar rows.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>

namespace common {

struct DigitPairs {
  std::array<std::array<char, 2>, 256> hex{};     // "00" .. "ff"
  std::array<std::array<char, 2>, 100> decimal{};  // "00" .. "99"
};

constexpr DigitPairs make_digit_pairs() {
  constexpr char kHexDigits[] = "0123456789abcdef";
  DigitPairs pairs;
  for (unsigned v = 0; v < 256; ++v) pairs.hex[v] = {kHexDigits[v >> 4], kHexDigits[v & 0xF]};
  for (unsigned v = 0; v < 100; ++v) pairs.decimal[v] = {static_cast<char>('0' + v / 10), static_cast<char>('0' + v % 10)};
  return pairs;
}

inline constexpr DigitPairs kDigitPairs = make_digit_pairs();

// Up to kShortPadding blanks are written as one fixed-size store, so the writer must have room
// for kShortPadding bytes; returns at + n.
inline constexpr int kShortPadding = 32;
inline char* write_short_padding(char* at, int n) {
  static constexpr char kBlanks[kShortPadding + 1] = "                                ";
  std::memcpy(at, kBlanks, kShortPadding);
  return at + (n > 0 ? n : 0);
}

// The low `digits` hexadecimal digits of v (1 to 16), like "%0*x"; returns the end.
inline char* write_hex(char* at, std::uint64_t v, int digits) {
  char* end = at + digits;
  char* p = end;
  for (; digits >= 2; digits -= 2, v >>= 8) {
    p -= 2;
    std::memcpy(p, kDigitPairs.hex[v & 0xFF].data(), 2);
  }
  if (digits == 1) *--p = kDigitPairs.hex[v & 0xF][1];
  return end;
}

// The number of decimal digits of v; most numbers fit 32 bits, whose division by a constant is
// a cheaper multiplication.
inline int decimal_length(std::uint64_t v) {
  int length = 1;
  for (; v > 0xFFFFFFFF; v /= 10000) length += 4;
  auto w = static_cast<std::uint32_t>(v);
  for (; w >= 10000; w /= 10000) length += 4;
  if (w >= 1000) return length + 3;
  if (w >= 100) return length + 2;
  if (w >= 10) return length + 1;
  return length;
}

// "0000" to "9999", and four bytes to spare so that any quad can be read as its last digits
// followed by others.
struct DigitQuads {
  std::array<char, 4 * 10000 + 4> digits{};
  const char* quad(std::uint32_t v) const { return digits.data() + 4 * v; }
};

constexpr DigitQuads make_digit_quads() {
  DigitQuads quads;
  for (unsigned v = 0; v < 10000; ++v) {
    const unsigned place[4] = {v / 1000, v / 100 % 10, v / 10 % 10, v % 10};
    for (unsigned i = 0; i < 4; ++i) quads.digits[4 * v + i] = static_cast<char>('0' + place[i]);
  }
  return quads;
}

inline constexpr DigitQuads kDigitQuads = make_digit_quads();

// v in decimal, `length` digits as decimal_length gives them; returns the end, and may store up
// to three bytes past it. A number below 100000000, as nearly all are (times, counts,
// addresses), is at most two four-byte copies: the leading digits first, as the last of a quad,
// then the low four over what that copy left past them.
inline char* write_decimal(char* at, std::uint64_t v, int length) {
  if (v < 100000000) {
    const auto w = static_cast<std::uint32_t>(v);
    if (length <= 4) {
      std::memcpy(at, kDigitQuads.quad(w) + 4 - length, 4);
    } else {
      const int high = length - 4;
      std::memcpy(at, kDigitQuads.quad(w / 10000) + 4 - high, 4);
      std::memcpy(at + high, kDigitQuads.quad(w % 10000), 4);
    }
    return at + length;
  }
  char* end = at + length;
  char* p = end;
  for (; v > 0xFFFFFFFF; v /= 100) {
    p -= 2;
    std::memcpy(p, kDigitPairs.decimal[v % 100].data(), 2);
  }
  auto w = static_cast<std::uint32_t>(v);
  for (; w >= 100; w /= 100) {
    p -= 2;
    std::memcpy(p, kDigitPairs.decimal[w % 100].data(), 2);
  }
  if (w >= 10) {
    p -= 2;
    std::memcpy(p, kDigitPairs.decimal[w].data(), 2);
  } else {
    *--p = static_cast<char>('0' + w);
  }
  return end;
}

}  // namespace common
