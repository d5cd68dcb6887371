#if defined(__SSE2__)

#include <emmintrin.h>

#include <cstring>

#include "common/hex_rows.hpp"

namespace common {

namespace {

// Nibbles 0..15 to their lower-case hex digits.
__m128i hex_digits(__m128i nibbles) {
  const __m128i letters = _mm_and_si128(_mm_cmpgt_epi8(nibbles, _mm_set1_epi8(9)), _mm_set1_epi8('a' - '0' - 10));
  return _mm_add_epi8(_mm_add_epi8(nibbles, _mm_set1_epi8('0')), letters);
}

// The digits of bytes 0..7 (first) and 8..15 (second), high nibble first.
struct RowDigits {
  __m128i first;
  __m128i second;
};

RowDigits row_digits(__m128i bytes) {
  const __m128i mask = _mm_set1_epi8(0x0F);
  const __m128i low = _mm_and_si128(bytes, mask);
  const __m128i high = _mm_and_si128(_mm_srli_epi16(bytes, 4), mask);
  return {hex_digits(_mm_unpacklo_epi8(high, low)), hex_digits(_mm_unpackhi_epi8(high, low))};
}

// Every 4-byte word reversed: its halves swapped, then the bytes of each half.
__m128i reverse_words(__m128i v) {
  v = _mm_shufflehi_epi16(_mm_shufflelo_epi16(v, 0xB1), 0xB1);
  return _mm_or_si128(_mm_slli_epi16(v, 8), _mm_srli_epi16(v, 8));
}

// Printable ASCII (0x20..0x7E) as itself, everything else as ".". Bytes from 0x80 up are
// negative as signed bytes, so one signed comparison finds 0x20..0x7F.
__m128i shown(__m128i bytes) {
  const __m128i printable =
      _mm_andnot_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(0x7F)), _mm_cmpgt_epi8(bytes, _mm_set1_epi8(0x1F)));
  return _mm_or_si128(_mm_and_si128(printable, bytes), _mm_andnot_si128(printable, _mm_set1_epi8('.')));
}

void store8(char* at, __m128i v) { _mm_storel_epi64(reinterpret_cast<__m128i*>(at), v); }

// The eight hex digits of the label, most significant first, in the low half.
__m128i label_digits(std::uint32_t label) {
  const __m128i bytes = _mm_cvtsi32_si128(static_cast<int>(__builtin_bswap32(label)));
  return row_digits(bytes).first;
}

}  // namespace

namespace {

// One row at `at`, kHexRowLength bytes; returns its characters.
[[gnu::always_inline]] inline __m128i write_row(char* at, std::uint32_t label, const std::uint8_t* stored,
                                                 bool word_swapped) {
  __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(stored));
  if (word_swapped) bytes = reverse_words(bytes);
  const RowDigits digits = row_digits(bytes);
  store8(at, label_digits(label));
  std::memcpy(at + 8, " : ", 3);
  store8(at + 11, digits.first);
  at[19] = ' ';
  store8(at + 20, _mm_unpackhi_epi64(digits.first, digits.first));
  at[28] = ' ';
  store8(at + 29, digits.second);
  at[37] = ' ';
  store8(at + 38, _mm_unpackhi_epi64(digits.second, digits.second));
  std::memcpy(at + 46, "  |", 3);
  const __m128i characters = shown(bytes);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(at + 49), characters);
  std::memcpy(at + 65, "|\n", 2);
  return characters;
}

}  // namespace

char* write_hex_rows_sse2(char* at, std::uint32_t address, const std::uint8_t* stored, std::size_t rows,
                          bool word_swapped) {
  for (std::size_t r = 0; r < rows; ++r, stored += 16, at += kHexRowLength) {
    write_row(at, address + static_cast<std::uint32_t>(16 * r), stored, word_swapped);
  }
  return at;
}

char* write_json_hex_rows_sse2(char* at, std::uint32_t address, const std::uint8_t* stored, std::size_t rows,
                               bool word_swapped) {
  for (std::size_t r = 0; r < rows; ++r, stored += 16) {
    if (r > 0) *at++ = ',';
    const __m128i characters = write_row(at + 1, address + static_cast<std::uint32_t>(16 * r), stored, word_swapped);
    const int escapes = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(characters, _mm_set1_epi8('"')),
                                                       _mm_cmpeq_epi8(characters, _mm_set1_epi8('\\'))));
    at = quote_hex_row(at, escapes != 0);
  }
  return at;
}

char* write_hex_bytes_sse2(char* at, const std::uint8_t* stored, std::size_t size, bool word_swapped) {
  std::size_t i = 0;
  for (; i + 16 <= size; i += 16, at += 32) {
    __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(stored + i));
    if (word_swapped) bytes = reverse_words(bytes);
    const RowDigits digits = row_digits(bytes);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(at), digits.first);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(at + 16), digits.second);
  }
  return i == size ? at : write_hex_bytes_scalar(at, stored + i, size - i, word_swapped);
}

}  // namespace common

#endif
