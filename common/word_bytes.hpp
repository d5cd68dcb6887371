// Eight bytes looked at together as one 64-bit word, for scans of text that seldom find what
// they look for.
#pragma once

#include <cstdint>

namespace common::word_bytes {

inline constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
inline constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;

// The high bit of every byte of w that is zero. A borrow between bytes can also mark a byte
// above one rightly marked, so the answer is sure only as to whether any byte is zero.
constexpr std::uint64_t zero_bytes(std::uint64_t w) { return (w - kOnes) & ~w & kHighBits; }

// Marks, as zero_bytes does, the bytes of w equal to c.
constexpr std::uint64_t bytes_equal_to(std::uint64_t w, unsigned char c) { return zero_bytes(w ^ (c * kOnes)); }

// Marks the quotes and back-slashes of w, the two printable characters JSON escapes.
constexpr std::uint64_t quotes_and_backslashes(std::uint64_t w) { return bytes_equal_to(w, '"') | bytes_equal_to(w, '\\'); }

}  // namespace common::word_bytes
