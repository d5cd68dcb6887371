#include "common/encoding.hpp"

#include <iconv.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "common/ascii_case.hpp"

namespace common {

namespace {

constexpr char16_t kReplacement = 0xFFFD;

constexpr bool is_lead(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
constexpr bool is_trail(unsigned char b) { return b >= 0x40 && b <= 0xFC && b != 0x7F; }

// Code page 932 double-byte codes to UTF-16, 0 where a code is unassigned. The table is read
// once from the C library's converter, the same one the compiler used to turn the programs'
// UTF-8 texts into code page 932, so every text converts back exactly.
class DoubleByteTable {
 public:
  DoubleByteTable() : units_(std::make_unique<std::array<char16_t, 0x10000>>()) {
    units_->fill(0);
    iconv_t cd = ::iconv_open("UTF-16LE", "CP932");
    if (cd == reinterpret_cast<iconv_t>(-1)) return;
    for (unsigned lead = 0x81; lead <= 0xFC; ++lead) {
      if (!is_lead(static_cast<unsigned char>(lead))) continue;
      for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
        if (!is_trail(static_cast<unsigned char>(trail))) continue;
        char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
        char out[8];
        char* in_at = in;
        char* out_at = out;
        std::size_t in_left = 2;
        std::size_t out_left = sizeof out;
        ::iconv(cd, nullptr, nullptr, nullptr, nullptr);
        if (::iconv(cd, &in_at, &in_left, &out_at, &out_left) != static_cast<std::size_t>(-1) && in_left == 0 &&
            out_at - out == 2) {
          (*units_)[lead << 8 | trail] =
              static_cast<char16_t>(static_cast<unsigned char>(out[0]) | static_cast<unsigned char>(out[1]) << 8);
        }
      }
    }
    ::iconv_close(cd);
  }
  char16_t operator()(unsigned char lead, unsigned char trail) const { return (*units_)[lead << 8 | trail]; }

 private:
  std::unique_ptr<std::array<char16_t, 0x10000>> units_;
};

const DoubleByteTable& double_byte_table() {
  static const DoubleByteTable table;
  return table;
}

// UTF-8 gathered a few hundred bytes at a time before it is appended: text of many Japanese
// characters would otherwise grow the output string by one byte at a time.
// A character's UTF-8 bytes, at most three for the characters of code page 932, and their
// count: written four bytes at once, then the end moves by the count.
struct Utf8Code {
  char bytes[4];
  std::uint8_t length;
};

constexpr Utf8Code utf8_code_of(char16_t unit) {
  if (unit < 0x80) return {{static_cast<char>(unit), 0, 0, 0}, 1};
  if (unit < 0x800) {
    return {{static_cast<char>(0xC0 | unit >> 6), static_cast<char>(0x80 | (unit & 0x3F)), 0, 0}, 2};
  }
  return {{static_cast<char>(0xE0 | unit >> 12), static_cast<char>(0x80 | (unit >> 6 & 0x3F)),
           static_cast<char>(0x80 | (unit & 0x3F)), 0},
          3};
}

char* put_code(char* at, const Utf8Code& code) {
  std::memcpy(at, code.bytes, 4);
  return at + code.length;
}

// A single byte that is not a lead byte.
char16_t single_byte(unsigned char b) {
  if (b < 0x80) return b;
  if (b >= 0xA1 && b <= 0xDF) return static_cast<char16_t>(0xFF61 + (b - 0xA1));  // half-width katakana
  return kReplacement;
}

// Copies the leading run of ASCII bytes of data to put, which has room for sixteen bytes more
// than it: sixteen bytes are copied and looked at together, most of a listing being ASCII.
// Returns the run's length.
std::size_t copy_ascii_run(const char* data, std::size_t size, char* put) {
  std::size_t at = 0;
#if defined(__SSE2__)
  for (; at + 16 <= size; at += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(put + at), bytes);
    if (const int high = _mm_movemask_epi8(bytes)) return at + static_cast<std::size_t>(__builtin_ctz(high));
  }
#endif
  for (; at < size && static_cast<unsigned char>(data[at]) < 0x80; ++at) put[at] = data[at];
  return at;
}

}  // namespace

std::optional<Encoding> parse_encoding(std::string_view name) {
  const std::string lower = lower_ascii(name);
  if (lower == "utf-8" || lower == "utf8") return Encoding::utf8;
  if (lower == "cp932") return Encoding::cp932;
  return std::nullopt;
}

Encoding default_encoding() {
  const char* wish = std::getenv(kEncodingVariable);
  if (wish == nullptr) return Encoding::cp932;
  return parse_encoding(wish).value_or(Encoding::cp932);
}

void Cp932ToUtf8::convert(std::string_view bytes, std::string& out) {
  // Every byte becomes at most three, and a code is stored four bytes at once.
  const std::size_t start = out.size();
  out.resize(start + max_utf8_size(bytes.size()));
  out.resize(static_cast<std::size_t>(convert(bytes, out.data() + start) - out.data()));
}

char* Cp932ToUtf8::convert(std::string_view bytes, char* put) {
  const DoubleByteTable& table = double_byte_table();
  static constexpr Utf8Code kReplacementCode = utf8_code_of(kReplacement);
  std::size_t at = 0;
  if (pending_lead_ >= 0 && !bytes.empty()) {
    const auto trail = static_cast<unsigned char>(bytes[0]);
    const char16_t unit = is_trail(trail) ? table(static_cast<unsigned char>(pending_lead_), trail) : 0;
    put = put_code(put, unit != 0 ? utf8_code_of(unit) : kReplacementCode);
    at = unit != 0 ? 1 : 0;
    pending_lead_ = -1;
  }
  while (at < bytes.size()) {
    const std::size_t run = copy_ascii_run(bytes.data() + at, bytes.size() - at, put);
    put += run;
    at += run;
    if (at == bytes.size()) break;
    const auto b = static_cast<unsigned char>(bytes[at]);
    if (!is_lead(b)) {
      put = put_code(put, utf8_code_of(single_byte(b)));
      ++at;
      continue;
    }
    if (at + 1 == bytes.size()) {
      pending_lead_ = b;
      break;
    }
    const auto trail = static_cast<unsigned char>(bytes[at + 1]);
    const char16_t unit = is_trail(trail) ? table(b, trail) : 0;
    if (unit != 0) {
      put = put_code(put, utf8_code_of(unit));
      at += 2;
    } else {
      put = put_code(put, kReplacementCode);  // the next byte starts afresh
      ++at;
    }
  }
  return put;
}

void Cp932ToUtf8::finish(std::string& out) {
  if (pending_lead_ >= 0) out.append("\xEF\xBF\xBD");  // U+FFFD
  pending_lead_ = -1;
}

std::string cp932_to_utf8(std::string_view bytes) {
  Cp932ToUtf8 converter;
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 2);
  converter.convert(bytes, out);
  converter.finish(out);
  return out;
}

}  // namespace common
