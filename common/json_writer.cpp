#include "common/json_writer.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstring>

namespace common {

namespace {

constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;

constexpr std::uint64_t zero_bytes(std::uint64_t w) { return (w - kOnes) & ~w & kHighBits; }

// The high bit of every byte of w that JSON must escape (a control character, a quote or a
// back-slash); the lowest one marked is always right, those above it may be stray.
constexpr std::uint64_t escape_bytes(std::uint64_t w) {
  return ((w - 0x20 * kOnes) & ~w & kHighBits) | zero_bytes(w ^ ('"' * kOnes)) | zero_bytes(w ^ ('\\' * kOnes));
}

constexpr std::array<bool, 256> kMustEscape = [] {
  std::array<bool, 256> table{};
  for (std::size_t c = 0; c < 0x20; ++c) table[c] = true;
  table['"'] = table['\\'] = true;
  return table;
}();

// Eight bytes with the first in the lowest bits, on any machine: a borrow in escape_bytes then
// runs from earlier bytes to later ones only.
std::uint64_t load_eight(const char* bytes) {
  std::uint64_t w;
  std::memcpy(&w, bytes, 8);
  if constexpr (std::endian::native == std::endian::big) w = __builtin_bswap64(w);
  return w;
}

// The offset of the first byte that JSON must escape, or the size: eight bytes at a time, as
// the decoded lines of a listing are long and seldom hold such a byte.
std::size_t first_escape(std::string_view text) {
  std::size_t at = 0;
  for (; at + 8 <= text.size(); at += 8) {
    if (const std::uint64_t marks = escape_bytes(load_eight(text.data() + at))) {
      return at + std::countr_zero(marks) / 8;
    }
  }
  while (at < text.size() && !kMustEscape[static_cast<unsigned char>(text[at])]) ++at;
  return at;
}

bool is_ascii(std::string_view text) {
  std::size_t at = 0;
  for (; at + 8 <= text.size(); at += 8) {
    if (load_eight(text.data() + at) & kHighBits) return false;
  }
  for (; at < text.size(); ++at) {
    if (static_cast<unsigned char>(text[at]) >= 0x80) return false;
  }
  return true;
}

constexpr char kHexDigits[] = "0123456789abcdef";

// The escape sequence of a byte that JSON must escape.
std::string_view escape_of(unsigned char c, char (&u)[6]) {
  switch (c) {
    case '"': return "\\\"";
    case '\\': return "\\\\";
    case '\n': return "\\n";
    case '\t': return "\\t";
    case '\r': return "\\r";
    default:
      u[0] = '\\';
      u[1] = 'u';
      u[2] = '0';
      u[3] = '0';
      u[4] = kHexDigits[c >> 4];
      u[5] = kHexDigits[c & 0xF];
      return std::string_view(u, sizeof u);
  }
}

// Each byte's two lower-case hexadecimal digits.
constexpr std::array<std::array<char, 2>, 256> kHexPairs = [] {
  std::array<std::array<char, 2>, 256> pairs{};
  for (std::size_t b = 0; b < 256; ++b) pairs[b] = {kHexDigits[b >> 4], kHexDigits[b & 0xF]};
  return pairs;
}();

// Pieces this short are copied byte by byte, which costs less than a copy call: a JSON line is
// mostly short keys, labels and numbers.
constexpr std::size_t kShortPiece = 16;

char* copy_piece(std::string_view piece, char* to) {
  if (piece.size() > kShortPiece) return std::copy(piece.begin(), piece.end(), to);
  for (char c : piece) *to++ = c;
  return to;
}

}  // namespace

void JsonWriter::grow(std::size_t size) { built_.resize(2 * size); }

void JsonWriter::put(std::string_view text) { commit(copy_piece(text, reserve(text.size()))); }

void JsonWriter::pass_on_when_complete() {
  if (!first_in_level_.empty()) return;
  out_.put(std::string_view(built_.data(), used_));
  used_ = 0;
}

void JsonWriter::before_value() {
  if (after_key_) {
    after_key_ = false;
    return;
  }
  if (!first_in_level_.empty()) {
    if (!first_in_level_.back()) put(',');
    first_in_level_.back() = false;
  }
}

void JsonWriter::begin_object() {
  before_value();
  put('{');
  first_in_level_.push_back(true);
}

void JsonWriter::end_object() {
  first_in_level_.pop_back();
  put('}');
  pass_on_when_complete();
}

void JsonWriter::begin_array() {
  before_value();
  put('[');
  first_in_level_.push_back(true);
}

void JsonWriter::end_array() {
  first_in_level_.pop_back();
  put(']');
  pass_on_when_complete();
}

void JsonWriter::key(std::string_view name) {
  before_value();
  escaped(name);
  put(':');
  after_key_ = true;
}

void JsonWriter::escaped(std::string_view utf8) {
  // Room for the text and its quotes at once: most text needs no escape.
  std::size_t plain = first_escape(utf8);
  char* at = reserve(utf8.size() + 2);
  *at++ = '"';
  while (plain < utf8.size()) {
    commit(copy_piece(utf8.substr(0, plain), at));
    char u[6];
    put(escape_of(static_cast<unsigned char>(utf8[plain]), u));
    utf8.remove_prefix(plain + 1);
    plain = first_escape(utf8);
    at = reserve(utf8.size() + 1);
  }
  at = copy_piece(utf8, at);
  *at++ = '"';
  commit(at);
}

void JsonWriter::string(std::string_view utf8) {
  before_value();
  escaped(utf8);
  pass_on_when_complete();
}

void JsonWriter::cp932_string(std::string_view bytes) {
  scratch_.clear();
  converter_.convert(bytes, scratch_);
  converter_.finish(scratch_);
  string(scratch_);
}

void JsonWriter::cp932_lines(std::string_view text) {
  before_value();
  // A trail byte is never a line end, so the whole text converts at once; text without a byte
  // above 0x7F, such as hex rows, is UTF-8 as it stands.
  std::string_view rest = text;
  if (!is_ascii(text)) {
    scratch_.clear();
    converter_.convert(text, scratch_);
    converter_.finish(scratch_);
    rest = scratch_;
  }
  put('[');
  for (bool first = true; !rest.empty(); first = false) {
    const std::size_t end = rest.find('\n');
    if (!first) put(',');
    escaped(rest.substr(0, end));
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
  }
  put(']');
  pass_on_when_complete();
}

void JsonWriter::hex_string(const std::uint8_t* bytes, std::size_t size) {
  before_value();
  char* at = reserve(2 * size + 2);
  *at++ = '"';
  for (std::size_t i = 0; i < size; ++i, at += 2) std::memcpy(at, kHexPairs[bytes[i]].data(), 2);
  *at++ = '"';
  commit(at);
  pass_on_when_complete();
}

void JsonWriter::number(std::int64_t value) {
  before_value();
  char* at = reserve(24);
  commit(std::to_chars(at, at + 24, value).ptr);
  pass_on_when_complete();
}

void JsonWriter::number(std::uint64_t value) {
  before_value();
  char* at = reserve(24);
  commit(std::to_chars(at, at + 24, value).ptr);
  pass_on_when_complete();
}

void JsonWriter::boolean(bool value) {
  before_value();
  put(value ? "true" : "false");
  pass_on_when_complete();
}

void JsonWriter::null() {
  before_value();
  put("null");
  pass_on_when_complete();
}

void JsonWriter::end_line() {
  out_.put(std::string_view(built_.data(), used_));
  used_ = 0;
  out_.put('\n');
  first_in_level_.clear();
  after_key_ = false;
}

}  // namespace common
