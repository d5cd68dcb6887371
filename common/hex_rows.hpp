// The rows of the hex dump, and bytes as bare hex digits, formatted straight into a buffer by
// one of two writers: a vector one for x86-64, whose baseline SSE2 formats 16 bytes at once,
// and a portable scalar one. The build takes the vector writer where the compiler offers SSE2; both produce the
// same bytes.
#pragma once

#include <cstddef>
#include <cstdint>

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

inline char* write_hex_bytes(char* at, const std::uint8_t* stored, std::size_t size, bool word_swapped) {
#if defined(__SSE2__)
  return write_hex_bytes_sse2(at, stored, size, word_swapped);
#else
  return write_hex_bytes_scalar(at, stored, size, word_swapped);
#endif
}

}  // namespace common
