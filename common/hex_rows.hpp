// The rows of the hex dump, and bytes as bare hex digits, formatted straight into a buffer by
// one of two writers: a vector one for x86-64, whose baseline SSE2 formats 16 bytes at once,
// and a portable scalar one. The build takes the vector writer where the compiler offers SSE2;
// both produce the same bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "common/word_bytes.hpp"

namespace common {

// "%08x :", four blank-led groups of four "%02x", "  |", 16 characters, "|\n".
inline constexpr std::size_t kHexRowLength = 8 + 2 + 4 * 9 + 3 + 16 + 2;

// Formats `rows` rows of 16 stored bytes each, labelled address, address + 16, ..., at `at`
// (rows * kHexRowLength bytes); with word_swapped every 4-byte word is shown reversed, as
// memory holds it. Returns the end.
char* write_hex_rows_scalar(char* at, std::uint32_t address, const std::uint8_t* stored, std::size_t rows,
                            bool word_swapped);
#if defined(__SSE2__)
char* write_hex_rows_sse2(char* at, std::uint32_t address, const std::uint8_t* stored, std::size_t rows,
                          bool word_swapped);
#endif

// The same rows as JSON strings joined by commas, as a JSON writer puts the lines of a hex dump
// in an array: each row without its line end between quotes, a quote or back-slash among its
// characters escaped. At most rows * kMostJsonHexRow bytes. Returns the end.
inline constexpr std::size_t kHexRowCharacters = kHexRowLength - 18;  // where the 16 characters lie
inline constexpr std::size_t kMostJsonHexRow = 1 + 1 + kHexRowLength + 16;  // comma, quote, a back-slash each
char* write_json_hex_rows_scalar(char* at, std::uint32_t address, const std::uint8_t* stored, std::size_t rows,
                                 bool word_swapped);
#if defined(__SSE2__)
char* write_json_hex_rows_sse2(char* at, std::uint32_t address, const std::uint8_t* stored, std::size_t rows,
                               bool word_swapped);
#endif

// The row that a writer put at `at + 1` made a JSON string from `at` on, `escapes` telling
// whether a quote or back-slash is among its characters: its line end becomes the closing
// quote. Returns the end.
inline char* quote_hex_row(char* at, bool escapes) {
  at[0] = '"';
  char* const characters = at + 1 + kHexRowCharacters;
  if (!escapes) {
    characters[17] = '"';  // in place of the line end after the closing bar
    return characters + 18;
  }
  char shown[16];
  std::memcpy(shown, characters, sizeof shown);
  char* to = characters;
  for (const char c : shown) {
    *to = '\\';  // kept only before a quote or back-slash: no jump for each character
    to += c == '"' || c == '\\' ? 1 : 0;
    *to++ = c;
  }
  std::memcpy(to, "|\"", 2);
  return to + 2;
}

// The same, looking among the characters itself, eight at a time.
inline char* quote_hex_row(char* at) {
  std::uint64_t words[2];
  std::memcpy(words, at + 1 + kHexRowCharacters, sizeof words);
  return quote_hex_row(at, (word_bytes::quotes_and_backslashes(words[0]) | word_bytes::quotes_and_backslashes(words[1])) != 0);
}

// `size` stored bytes as lower-case hexadecimal digits, two a byte, at `at` (2 * size bytes);
// with word_swapped every 4-byte word is written reversed, and size is a multiple of four.
// Returns the end.
char* write_hex_bytes_scalar(char* at, const std::uint8_t* stored, std::size_t size, bool word_swapped);
#if defined(__SSE2__)
char* write_hex_bytes_sse2(char* at, const std::uint8_t* stored, std::size_t size, bool word_swapped);
#endif

// The writers this build uses.
inline char* write_hex_rows(char* at, std::uint32_t address, const std::uint8_t* stored, std::size_t rows,
                            bool word_swapped) {
#if defined(__SSE2__)
  return write_hex_rows_sse2(at, address, stored, rows, word_swapped);
#else
  return write_hex_rows_scalar(at, address, stored, rows, word_swapped);
#endif
}

inline char* write_json_hex_rows(char* at, std::uint32_t address, const std::uint8_t* stored, std::size_t rows,
                                 bool word_swapped) {
#if defined(__SSE2__)
  return write_json_hex_rows_sse2(at, address, stored, rows, word_swapped);
#else
  return write_json_hex_rows_scalar(at, address, stored, rows, word_swapped);
#endif
}

inline char* write_hex_bytes(char* at, const std::uint8_t* stored, std::size_t size, bool word_swapped) {
#if defined(__SSE2__)
  return write_hex_bytes_sse2(at, stored, size, word_swapped);
#else
  return write_hex_bytes_scalar(at, stored, size, word_swapped);
#endif
}

}  // namespace common
