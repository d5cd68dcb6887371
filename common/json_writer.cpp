#include "common/json_writer.hpp"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cstring>

#include "common/digits.hpp"
#include "common/encoding.hpp"
#include "common/hex_rows.hpp"

namespace common {

namespace {

using json_text::kPlain;

// The bytes of a block of sixteen that cannot be copied as they are, one bit each.
template <bool kCp932>
[[gnu::always_inline]] inline unsigned not_plain_marks(const char* at) {
#if defined(__SSE2__)
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
  // Bytes from 0x80 up are negative as signed bytes: below 0x20 as well.
  __m128i special = _mm_cmplt_epi8(bytes, _mm_set1_epi8(0x20));
  if constexpr (!kCp932) special = _mm_andnot_si128(_mm_cmplt_epi8(bytes, _mm_setzero_si128()), special);
  special = _mm_or_si128(special, _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('"')),
                                               _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\\'))));
  return static_cast<unsigned>(_mm_movemask_epi8(special));
#else
  unsigned marks = 0;
  for (unsigned i = 0; i < 16; ++i) marks |= kPlain<kCp932>[static_cast<unsigned char>(at[i])] ? 0 : 1u << i;
  return marks;
#endif
}

// Copies the run of plain bytes at from, below end, to `to`; returns its length. Sixteen bytes
// are copied and looked at together, `to` having room for sixteen more than the run: decoded
// lines are long and seldom hold a byte to escape. Inlined where the scan goes on after each
// byte that is not plain, as Japanese text has one every few bytes.
template <bool kCp932>
[[gnu::always_inline]] inline std::size_t copy_plain_run(const char* from, const char* end, char* to) {
  const char* at = from;
  for (; end - at >= 16; at += 16, to += 16) {
    std::memcpy(to, at, 16);
    if (const unsigned marks = not_plain_marks<kCp932>(at)) {
      return static_cast<std::size_t>(at - from) + static_cast<std::size_t>(__builtin_ctz(marks));
    }
  }
  for (; at < end && kPlain<kCp932>[static_cast<unsigned char>(*at)]; ++at) *to++ = *at;
  return static_cast<std::size_t>(at - from);
}

// The escape sequence of a byte that JSON must escape; returns the end.
char* put_escape(unsigned char c, char* to) {
  const auto two = [&](char second) {
    to[0] = '\\';
    to[1] = second;
    return to + 2;
  };
  switch (c) {
    case '"': return two('"');
    case '\\': return two('\\');
    case '\n': return two('n');
    case '\t': return two('t');
    case '\r': return two('r');
    default:
      std::memcpy(to, "\\u00", 4);
      std::memcpy(to + 4, kDigitPairs.hex[c].data(), 2);
      return to + 6;
  }
}

// The most a byte becomes ("\u0000"), and room for whole-register copies.
constexpr std::size_t kMostPerByte = 6;
constexpr std::size_t kSpare = 16;

}  // namespace

// One pass over the text converts, escapes and copies it. The scan stops at a lead byte before
// its trail, and the two go together: a trail byte 0x5C is never taken for a back-slash.
template <JsonWriter::Text kind>
void JsonWriter::quoted(std::string_view text) {
  constexpr bool kCp932 = kind != Text::utf8;
  if (kCp932 && forms_ == nullptr) forms_ = &cp932_forms();
  const Cp932Forms* const forms = forms_;
  const char* from = text.data();
  const char* const end = from + text.size();
  put('"');
  while (from < end) {
    const char* const piece_end = from + std::min<std::size_t>(kLongest, static_cast<std::size_t>(end - from));
    char* to = out_.room(kMostPerByte * static_cast<std::size_t>(piece_end - from) + kSpare);
    while (from < piece_end) {
      const std::size_t run = copy_plain_run<kCp932>(from, piece_end, to);
      from += run;
      to += run;
      while (from < piece_end && !kPlain<kCp932>[static_cast<unsigned char>(*from)]) {
        const auto c = static_cast<unsigned char>(*from);
        if (kCp932 && c >= 0x80) {
          // Japanese text comes in runs of characters, taken together; a trail byte may lie
          // past the piece.
          do {
            from = forms->put(from, end, to);
          } while (from < piece_end && static_cast<unsigned char>(*from) >= 0x80);
        } else if (kind == Text::cp932_lines && c == '\n') {
          std::memcpy(to, "\",\"", 3);
          to += 3;
          ++from;
        } else {
          to = put_escape(c, to);
          ++from;
        }
      }
    }
    out_.wrote(to);
  }
  put('"');
}

template void JsonWriter::quoted<JsonWriter::Text::utf8>(std::string_view text);
template void JsonWriter::quoted<JsonWriter::Text::cp932>(std::string_view text);
template void JsonWriter::quoted<JsonWriter::Text::cp932_lines>(std::string_view text);

void JsonWriter::begin_object() {
  before_value();
  put('{');
  outer_.push_back(place_);
  place_ = Place::first;
}

void JsonWriter::begin_array() {
  before_value();
  put('[');
  outer_.push_back(place_);
  place_ = Place::first;
}

void JsonWriter::end_array() {
  put(']');
  place_ = outer_.back();
  outer_.pop_back();
}

void JsonWriter::hex_dump_lines(std::uint32_t address, const StorageView& view) {
  before_value();
  put('[');
  const bool swapped = view.storage() == Storage::word_swapped;
  const std::uint8_t* stored = view.data();
  for (std::size_t rows = view.size() / 16, done = 0; done < rows;) {
    const std::size_t piece = std::min(rows - done, kLongest / kMostJsonHexRow);
    char* at = out_.room(piece * kMostJsonHexRow + 1);
    if (done > 0) *at++ = ',';
    out_.wrote(write_json_hex_rows(at, address, stored, piece, swapped));
    stored += 16 * piece;
    address += static_cast<std::uint32_t>(16 * piece);
    done += piece;
  }
  put(']');
}

void JsonWriter::hex_string(const std::uint8_t* bytes, std::size_t size) {
  hex_string(StorageView(bytes, size, Storage::big_endian));
}

void JsonWriter::long_hex_string(const StorageView& bytes) {
  const bool word_swapped = bytes.storage() == Storage::word_swapped;
  // A word that the view cuts short reads byte by byte.
  const std::size_t whole = word_swapped ? bytes.size() & ~std::size_t{3} : bytes.size();
  put('"');
  for (std::size_t done = 0; done < whole;) {
    const std::size_t piece = std::min(whole - done, kLongest);
    out_.wrote(write_hex_bytes(out_.room(2 * piece), bytes.data() + done, piece, word_swapped));
    done += piece;
  }
  for (std::size_t b = whole; b < bytes.size(); ++b) {
    char* at = out_.room(2);
    std::memcpy(at, kDigitPairs.hex[bytes.byte(b)].data(), 2);
    out_.wrote(at + 2);
  }
  put('"');
}

void JsonWriter::number(std::int64_t value) {
  if (value >= 0) return number(static_cast<std::uint64_t>(value));
  before_value();
  const std::uint64_t magnitude = 0 - static_cast<std::uint64_t>(value);
  char* at = out_.room(21);
  *at = '-';
  out_.wrote(write_decimal(at + 1, magnitude, decimal_length(magnitude)));
}

void JsonWriter::number(std::uint64_t value) {
  before_value();
  if (value < 10) return put(static_cast<char>('0' + value));  // counts, flags, controllers
  out_.wrote(write_decimal(out_.room(20), value, decimal_length(value)));
}

void JsonWriter::boolean(bool value) {
  before_value();
  put(value ? "true" : "false");
}

void JsonWriter::null() {
  before_value();
  put("null");
}

}  // namespace common
