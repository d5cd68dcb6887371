#include <array>
#include <cstring>

#include "common/digits.hpp"
#include "common/hex_rows.hpp"

namespace common {

namespace {

// The character-column sign of every byte value: itself when printable ASCII, else ".".
constexpr std::array<char, 256> make_shown() {
  std::array<char, 256> shown{};
  for (unsigned v = 0; v < 256; ++v) shown[v] = (v >= 0x20 && v <= 0x7E) ? static_cast<char>(v) : '.';
  return shown;
}

constexpr std::array<char, 256> kShown = make_shown();

char* put_pair(char* at, std::uint8_t byte) {
  std::memcpy(at, kDigitPairs.hex[byte].data(), 2);
  return at + 2;
}

}  // namespace

char* write_hex_rows_scalar(char* at, std::uint32_t address, const std::uint8_t* stored, std::size_t rows,
                            bool word_swapped) {
  for (std::size_t r = 0; r < rows; ++r, stored += 16) {
    std::uint8_t bytes[16];
    // Each 4-byte word is reversed, so stored 11 22 33 44 prints as 44 33 22 11, its characters in
    // that order too.
    if (word_swapped) {
      for (std::size_t word = 0; word < 16; word += 4) {
        for (std::size_t k = 0; k < 4; ++k) bytes[word + k] = stored[word + 3 - k];
      }
    } else {
      std::memcpy(bytes, stored, 16);
    }
    // Unsigned, so it wraps: the row after fffffff0 is labelled 00000000.
    const std::uint32_t label = address + static_cast<std::uint32_t>(16 * r);
    at = write_hex(at, label, 8);
    *at++ = ' ';
    *at++ = ':';
    for (std::size_t word = 0; word < 16; word += 4) {
      *at++ = ' ';
      for (std::size_t k = 0; k < 4; ++k) at = put_pair(at, bytes[word + k]);
    }
    std::memcpy(at, "  |", 3);
    at += 3;
    for (std::size_t j = 0; j < 16; ++j) *at++ = kShown[bytes[j]];
    *at++ = '|';
    *at++ = '\n';
  }
  return at;
}

char* write_hex_bytes_scalar(char* at, const std::uint8_t* stored, std::size_t size, bool word_swapped) {
  for (std::size_t i = 0; i < size; ++i) at = put_pair(at, stored[word_swapped ? (i ^ 3) : i]);
  return at;
}

char* write_json_hex_rows_scalar(char* at, std::uint32_t address, const std::uint8_t* stored, std::size_t rows,
                                 bool word_swapped) {
  for (std::size_t r = 0; r < rows; ++r, stored += 16) {
    if (r > 0) *at++ = ',';
    write_hex_rows_scalar(at + 1, address + static_cast<std::uint32_t>(16 * r), stored, 1, word_swapped);
    at = quote_hex_row(at);
  }
  return at;
}

}  // namespace common
