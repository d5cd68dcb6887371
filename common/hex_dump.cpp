#include "common/hex_dump.hpp"

#include <array>
#include <cstring>
#include <string_view>

namespace common {

namespace {

// The two hexadecimal digits and the character-column sign of every byte value, so that a row
// is built by table lookups: the hex dump is the hot path of both trace analysers.
struct ByteSigns {
  std::array<std::array<char, 2>, 256> digits{};
  std::array<char, 256> shown{};
};

constexpr ByteSigns make_byte_signs() {
  constexpr char kDigits[] = "0123456789abcdef";
  ByteSigns signs;
  for (unsigned v = 0; v < 256; ++v) {
    signs.digits[v] = {kDigits[v >> 4], kDigits[v & 0xF]};
    signs.shown[v] = (v >= 0x20 && v <= 0x7E) ? static_cast<char>(v) : '.';
  }
  return signs;
}

constexpr ByteSigns kSigns = make_byte_signs();

// "%08x :", four blank-led groups of four "%02x", "  |", 16 characters, "|\n".
constexpr std::size_t kRowLength = 8 + 2 + 4 * 9 + 3 + 16 + 2;

}  // namespace

void hex_dump_entry(Output& out, std::uint32_t address, const StorageView& view) {
  const std::size_t rows = view.size() / 16;
  const bool swapped = view.storage() == Storage::word_swapped;
  char line[kRowLength];
  for (std::size_t r = 0; r < rows; ++r) {
    // Whole rows only, so the row's 16 stored bytes are all inside the view.
    const std::uint8_t* stored = view.data() + 16 * r;
    std::uint8_t bytes[16];
    if (swapped) {
      for (std::size_t word = 0; word < 16; word += 4) {
        for (std::size_t k = 0; k < 4; ++k) bytes[word + k] = stored[word + 3 - k];
      }
    } else {
      std::memcpy(bytes, stored, 16);
    }

    const std::uint32_t label = address + static_cast<std::uint32_t>(16 * r);
    char* at = line;
    for (int shift = 24; shift >= 0; shift -= 8) {
      std::memcpy(at, kSigns.digits[(label >> shift) & 0xFF].data(), 2);
      at += 2;
    }
    *at++ = ' ';
    *at++ = ':';
    for (std::size_t word = 0; word < 16; word += 4) {
      *at++ = ' ';
      for (std::size_t k = 0; k < 4; ++k) {
        std::memcpy(at, kSigns.digits[bytes[word + k]].data(), 2);
        at += 2;
      }
    }
    *at++ = ' ';
    *at++ = ' ';
    *at++ = '|';
    for (std::size_t j = 0; j < 16; ++j) *at++ = kSigns.shown[bytes[j]];
    *at++ = '|';
    *at++ = '\n';
    out.put(std::string_view(line, kRowLength));
  }
}

}  // namespace common
