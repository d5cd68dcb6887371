// Readers of controller memory as it lies in dump files.
//
// Controller memory is big-endian. Floppy and web dumps hold it in word-swapped storage: every
// aligned 32-bit word written least significant byte first. Fields are always named by their
// logical offset (the offset in big-endian storage); the maps below find them in the file.
// The earlier generations' trace files are plain little-endian (first generation) or
// big-endian (second generation): their bytes lie at their own offsets.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace common {

enum class Storage : std::uint8_t { word_swapped, big_endian, little_endian };

// File offset of the byte at logical offset b.
constexpr std::size_t byte_offset(Storage storage, std::size_t b) {
  if (storage != Storage::word_swapped) return b;
  return (b & ~std::size_t{3}) + (3 - (b & 3));
}

// File offset of the 16-bit field at even logical offset h.
constexpr std::size_t half_offset(Storage storage, std::size_t h) {
  if (storage != Storage::word_swapped) return h;
  return (h % 4 == 0) ? h + 2 : h - 2;
}

constexpr std::uint16_t load_be16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>((p[0] << 8) | p[1]);
}
constexpr std::uint16_t load_le16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>((p[1] << 8) | p[0]);
}
constexpr std::uint32_t load_be32(const std::uint8_t* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}
constexpr std::uint32_t load_le32(const std::uint8_t* p) {
  return (std::uint32_t{p[3]} << 24) | (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[1]} << 8) | p[0];
}

// The 32-bit word at p (in word-swapped storage a word-aligned logical offset, where file and
// logical offsets agree).
constexpr std::uint32_t get_u32(Storage storage, const std::uint8_t* p) {
  return storage == Storage::big_endian ? load_be32(p) : load_le32(p);
}

// The 16-bit field at p; callers pass the file offset half_offset(h).
constexpr std::uint16_t get_u16(Storage storage, const std::uint8_t* p) {
  return storage == Storage::big_endian ? load_be16(p) : load_le16(p);
}

// Brings word-swapped bytes into controller order, in place: every whole group of 4 bytes is
// reversed (text and data copied out of a floppy or web dump read as the controller kept them).
inline void reverse_words(void* bytes, std::size_t n) {
  auto* at = static_cast<std::uint8_t*>(bytes);
  std::size_t i = 0;
  // Two words a round, as a whole area is turned at once: the eight bytes reversed, then the
  // two words put back in their places.
  for (; i + 8 <= n; i += 8) {
    std::uint64_t pair;
    std::memcpy(&pair, at + i, sizeof pair);
    pair = std::rotr(__builtin_bswap64(pair), 32);
    std::memcpy(at + i, &pair, sizeof pair);
  }
  if (i + 4 <= n) {
    std::uint32_t word;
    std::memcpy(&word, at + i, sizeof word);
    word = __builtin_bswap32(word);
    std::memcpy(at + i, &word, sizeof word);
  }
}

}  // namespace common
