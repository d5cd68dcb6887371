#include "common/json_writer.hpp"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace common {

void JsonWriter::before_value() {
  if (after_key_) {
    after_key_ = false;
    return;
  }
  if (depth_ > 0) {
    if ((first_in_level_ & 1) == 0) out_.put(',');
    first_in_level_ &= ~std::uint64_t{1};
  }
}

void JsonWriter::begin_object() {
  before_value();
  out_.put('{');
  open_level();
}

void JsonWriter::open_level() {
  first_in_level_ = first_in_level_ << 1 | 1;
  ++depth_;
}

void JsonWriter::close_level() {
  first_in_level_ >>= 1;
  --depth_;
}

void JsonWriter::end_object() {
  close_level();
  out_.put('}');
}

void JsonWriter::begin_array() {
  before_value();
  out_.put('[');
  open_level();
}

void JsonWriter::end_array() {
  close_level();
  out_.put(']');
}

void JsonWriter::key(std::string_view name) {
  before_value();
  escaped(name);
  out_.put(':');
  after_key_ = true;
}

namespace {

constexpr bool needs_escape(unsigned char c) { return c < 0x20 || c == '"' || c == '\\'; }

// Where the next byte that needs an escape lies in text, from `from` on (text.size() if none).
// Decoded lines are long runs of plain text: sixteen bytes are looked at together.
std::size_t next_escape(std::string_view text, std::size_t from) {
#if defined(__SSE2__)
  const __m128i quote = _mm_set1_epi8('"');
  const __m128i backslash = _mm_set1_epi8('\\');
  const __m128i last_control = _mm_set1_epi8(0x1F);
  for (; from + 16 <= text.size(); from += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + from));
    const __m128i control = _mm_cmpeq_epi8(_mm_min_epu8(bytes, last_control), bytes);
    const __m128i special = _mm_or_si128(_mm_cmpeq_epi8(bytes, quote), _mm_cmpeq_epi8(bytes, backslash));
    const int mask = _mm_movemask_epi8(_mm_or_si128(control, special));
    if (mask != 0) return from + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(mask)));
  }
#endif
  while (from < text.size() && !needs_escape(static_cast<unsigned char>(text[from]))) ++from;
  return from;
}

}  // namespace

void JsonWriter::escaped(std::string_view utf8) {
  static constexpr char kHex[] = "0123456789abcdef";
  out_.put('"');
  std::size_t run = 0;
  for (std::size_t i = next_escape(utf8, 0); i < utf8.size(); i = next_escape(utf8, run)) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    out_.put(utf8.substr(run, i - run));
    run = i + 1;
    switch (c) {
      case '"': out_.put("\\\""); break;
      case '\\': out_.put("\\\\"); break;
      case '\n': out_.put("\\n"); break;
      case '\t': out_.put("\\t"); break;
      case '\r': out_.put("\\r"); break;
      default: {
        const char u[] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 0xF]};
        out_.put(std::string_view(u, sizeof u));
      }
    }
  }
  out_.put(utf8.substr(run));
  out_.put('"');
}

void JsonWriter::string(std::string_view utf8) {
  before_value();
  escaped(utf8);
}

void JsonWriter::cp932_string(std::string_view bytes) {
  scratch_.clear();
  converter_.convert(bytes, scratch_);
  converter_.finish(scratch_);
  string(scratch_);
}

void JsonWriter::hex_string(const std::uint8_t* bytes, std::size_t size) {
  static constexpr char kHex[] = "0123456789abcdef";
  before_value();
  char* at = out_.room(size * 2 + 2);
  *at++ = '"';
  for (std::size_t i = 0; i < size; ++i) {
    *at++ = kHex[bytes[i] >> 4];
    *at++ = kHex[bytes[i] & 0xF];
  }
  *at++ = '"';
  out_.wrote(at);
}

void JsonWriter::number(std::int64_t value) {
  before_value();
  out_.sdec(value);
}

void JsonWriter::number(std::uint64_t value) {
  before_value();
  out_.dec(value);
}

void JsonWriter::boolean(bool value) {
  before_value();
  out_.put(value ? "true" : "false");
}

void JsonWriter::null() {
  before_value();
  out_.put("null");
}

void JsonWriter::end_line() {
  out_.put('\n');
  first_in_level_ = 0;
  depth_ = 0;
  after_key_ = false;
}

}  // namespace common
