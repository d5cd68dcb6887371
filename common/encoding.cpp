#include "common/encoding.hpp"

#include <iconv.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <cstdlib>
#include <cstring>

#include "common/ascii_case.hpp"

namespace common {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// A single byte that is not a lead byte.
char32_t single_byte(unsigned char b) {
  if (b < 0x80) return b;
  if (b >= 0xA1 && b <= 0xDF) return 0xFF61 + (b - 0xA1);  // half-width katakana
  return kReplacement;
}

constexpr bool is_trail(unsigned char b) { return b >= 0x40 && b <= 0xFC && b != 0x7F; }

// The length of the UTF-8 sequence that starts with b, 0 for a byte that starts none.
constexpr std::size_t utf8_length(unsigned char b) {
  return b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
}

// A whole lead byte's row at once, each pair followed by a line end so that the output shows
// where each pair's character ends; a pair the converter stops at has no character, and the
// conversion goes on after it.
void read_row(iconv_t cd, unsigned lead, Cp932Forms::Form* row) {
  constexpr unsigned kFirstTrail = Cp932Forms::kFirstTrail;
  constexpr unsigned kTrails = Cp932Forms::kTrails;
  char in[3 * kTrails];
  unsigned trails[kTrails];
  std::size_t count = 0;
  for (unsigned trail = kFirstTrail; trail <= 0xFC; ++trail) {
    if (!is_trail(static_cast<unsigned char>(trail))) continue;
    in[3 * count] = static_cast<char>(lead);
    in[3 * count + 1] = static_cast<char>(trail);
    in[3 * count + 2] = '\n';
    trails[count++] = trail;
  }
  std::size_t next = 0;  // the pair whose character comes next in the output
  while (next < count) {
    char out[8 * kTrails];
    char* in_at = in + 3 * next;
    std::size_t in_left = 3 * (count - next);
    char* out_at = out;
    std::size_t out_left = sizeof out;
    ::iconv(cd, nullptr, nullptr, nullptr, nullptr);
    const bool stopped = ::iconv(cd, &in_at, &in_left, &out_at, &out_left) == static_cast<std::size_t>(-1);
    const char* piece = out;
    for (const char* at = out; at < out_at && next < count; ++at) {
      if (*at != '\n') continue;
      const auto length = static_cast<std::size_t>(at - piece);
      const auto first = static_cast<unsigned char>(piece[0]);
      if (length >= 1 && length <= 3 && first != 0 && utf8_length(first) == length) {
        Cp932Forms::Form& form = row[trails[next] - kFirstTrail];
        std::memcpy(form.bytes, piece, length);
        form.length = static_cast<std::uint8_t>(length);
      }
      piece = at + 1;
      ++next;
    }
    if (!stopped) break;
    ++next;
  }
}

}  // namespace

// The double-byte codes come from the C library's converter, the same one the compiler used to
// turn the programs' UTF-8 texts into code page 932, so every text converts back exactly. A
// code it refuses, or gives anything but one character of the basic plane for, has none.
Cp932Forms::Cp932Forms() {
  for (unsigned b = 0x80; b <= 0xFF; ++b) {
    const char32_t c = is_lead(static_cast<unsigned char>(b)) ? kReplacement : single_byte(static_cast<unsigned char>(b));
    singles_[b - 0x80] = {{static_cast<char>(0xE0 | c >> 12), static_cast<char>(0x80 | (c >> 6 & 0x3F)),
                           static_cast<char>(0x80 | (c & 0x3F))},
                          3};
  }
  iconv_t cd = ::iconv_open("UTF-8", "CP932");
  unsigned row = 0;
  for (unsigned lead = 0x81; lead <= 0xFC; ++lead) {
    if (!is_lead(static_cast<unsigned char>(lead))) continue;
    lead_rows_[lead - 0x80] = static_cast<std::uint8_t>(++row);
    if (cd != reinterpret_cast<iconv_t>(-1)) read_row(cd, lead, pairs_ + (row - 1) * kTrails);
  }
  if (cd != reinterpret_cast<iconv_t>(-1)) ::iconv_close(cd);
}

const Cp932Forms& cp932_forms() {
  static const Cp932Forms forms;
  return forms;
}

namespace {

// Copies the leading run of ASCII bytes of data to put, which has room for sixteen bytes more
// than it: sixteen bytes are copied and looked at together, most of a listing being ASCII.
// Returns the run's length.
std::size_t copy_ascii_run(const char* data, std::size_t size, char* put) {
  std::size_t at = 0;
#if defined(__SSE2__)
  for (; at + 32 <= size; at += 32) {  // two registers a round, looked at together
    const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at));
    const __m128i second = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at + 16));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(put + at), first);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(put + at + 16), second);
    if (_mm_movemask_epi8(_mm_or_si128(first, second)) != 0) break;
  }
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
  const Cp932Forms& forms = cp932_forms();
  const char* at = bytes.data();
  const char* const end = at + bytes.size();
  if (pending_lead_ >= 0 && at != end) {
    const char pair[2] = {static_cast<char>(pending_lead_), *at};
    at += forms.put(pair, pair + 2, put) - (pair + 1);  // the trail, when it made a character
    pending_lead_ = -1;
  }
  while (at != end) {
    const std::size_t run = copy_ascii_run(at, static_cast<std::size_t>(end - at), put);
    put += run;
    at += run;
    // Japanese text comes in runs of characters: they are taken together.
    while (end - at >= 2 && static_cast<unsigned char>(*at) >= 0x80) at = forms.put_before_another(at, put);
    if (end - at == 1 && static_cast<unsigned char>(*at) >= 0x80) {
      if (Cp932Forms::is_lead(static_cast<unsigned char>(*at))) {
        pending_lead_ = static_cast<unsigned char>(*at);
        return put;
      }
      at = forms.put(at, end, put);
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
