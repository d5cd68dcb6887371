// JSON for the engineer's own tools, written into the buffered output: documents and JSON Lines
// (one object a line). Keys keep the order in which they are written; numbers are numbers; text
// is UTF-8. Everything is written straight into the output's buffer.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "common/digits.hpp"
#include "common/hex_rows.hpp"
#include "common/output.hpp"
#include "common/storage_view.hpp"
#include "common/word_bytes.hpp"

namespace common {

class Cp932Forms;

namespace json_text {

// A byte that goes between the quotes as it is: in UTF-8 text anything but a control
// character, a quote or a back-slash; in code page 932 text only ASCII, the rest being
// converted.
template <bool kCp932>
inline constexpr std::array<bool, 256> kPlain = [] {
  std::array<bool, 256> plain{};
  for (std::size_t c = 0x20; c < (kCp932 ? 0x80 : 0x100); ++c) plain[c] = true;
  plain['"'] = plain['\\'] = false;
  return plain;
}();

// Whether any of the eight bytes of w is not plain. A borrow between bytes marks a byte only
// above one rightly marked, so the answer holds whatever the order of the bytes.
template <bool kCp932>
constexpr bool any_not_plain(std::uint64_t w) {
  using namespace word_bytes;
  const std::uint64_t controls = (w - 0x20 * kOnes) & ~w & kHighBits;
  return (controls | quotes_and_backslashes(w) | (kCp932 ? w & kHighBits : 0)) != 0;
}

// Copies a text of at most sixteen bytes to `to` when all its bytes are plain: as two words that
// overlap instead of byte by byte. Returns false, having copied nothing, when one is not.
template <bool kCp932>
[[gnu::always_inline]] inline bool copy_short_plain(const char* from, std::size_t size, char* to) {
  if (size >= 8) {
    std::uint64_t head, tail;
    std::memcpy(&head, from, 8);
    std::memcpy(&tail, from + size - 8, 8);
    if (any_not_plain<kCp932>(head) || any_not_plain<kCp932>(tail)) return false;
    std::memcpy(to, &head, 8);
    std::memcpy(to + size - 8, &tail, 8);
    return true;
  }
  if (size >= 4) {
    std::uint32_t head, tail;
    std::memcpy(&head, from, 4);
    std::memcpy(&tail, from + size - 4, 4);
    if (any_not_plain<kCp932>(std::uint64_t{head} << 32 | tail)) return false;
    std::memcpy(to, &head, 4);
    std::memcpy(to + size - 4, &tail, 4);
    return true;
  }
  for (std::size_t i = 0; i < size; ++i) {
    if (!kPlain<kCp932>[static_cast<unsigned char>(from[i])]) return false;
  }
  for (std::size_t i = 0; i < size; ++i) to[i] = from[i];
  return true;
}

}  // namespace json_text

// A key that every record repeats, formed when the program is compiled: the comma that leads
// it after another member, the quoted name and the colon, ready to be copied as one block.
// A name of more than 20 bytes, or one that JSON would have to escape, does not compile.
class JsonKey {
 public:
  consteval JsonKey(std::string_view name) : size_(static_cast<std::uint8_t>(name.size() + 4)) {
    if (name.size() > kMostName) throw "a key of at most 20 bytes";
    text_[0] = ',';
    text_[1] = '"';
    for (std::size_t i = 0; i < name.size(); ++i) {
      if (!json_text::kPlain<true>[static_cast<unsigned char>(name[i])]) throw "a key of plain ASCII";
      text_[i + 2] = name[i];
    }
    text_[name.size() + 2] = '"';
    text_[name.size() + 3] = ':';
  }

 private:
  friend class JsonWriter;
  static constexpr std::size_t kMostName = 20;
  static constexpr std::size_t kBlock = 24;  // how much is copied: ",\"" + name + "\":" fits
  std::array<char, kBlock + 1> text_{};      // one more, for the copy that leaves out the comma
  std::uint8_t size_;                        // with the comma
};

class JsonWriter {
 public:
  explicit JsonWriter(Output& out) : out_(out) {}

  void begin_object();
  // Begins an object whose first members another writer wrote before: `opening` is that
  // object's text without its closing brace. For members that repeat from record to record.
  [[gnu::always_inline]] void begin_object_with(std::string_view opening) {
    before_value();
    if (opening.size() >= 16 && opening.size() <= kLongest) {
      // Sixteen bytes a copy, the last copy ending where the opening ends: the opening of
      // every record, copied without a call.
      char* at = out_.room(opening.size());
      const char* from = opening.data();
      const std::size_t size = opening.size();
      for (std::size_t i = 0; i + 16 <= size; i += 16) std::memcpy(at + i, from + i, 16);
      std::memcpy(at + size - 16, from + size - 16, 16);
      out_.wrote(at + size);
    } else {
      put(opening);
    }
    outer_.push_back(place_);
    place_ = opening.size() > 1 ? Place::after_value : Place::first;
  }
  void end_object() {
    put('}');
    place_ = outer_.back();
    outer_.pop_back();
  }
  void begin_array();
  void end_array();
  // The key of the next value inside an object.
  void key(std::string_view name) {
    before_value();
    if (!short_plain<false>(name, ':')) {
      quoted<Text::utf8>(name);
      put(':');
    }
    place_ = Place::after_key;
  }

  // The same for a key formed beforehand, inside an object.
  void key(const JsonKey& name) {
    out_.wrote(put_key(out_.room(JsonKey::kBlock), name));
    place_ = Place::after_key;
  }
  // Members of an object whose values are numbers, all in one piece: a record's counts.
  struct NumberMember {
    const JsonKey& name;
    std::uint64_t value;
  };
  template <std::size_t kCount>
  [[gnu::always_inline]] void members(const NumberMember (&numbers)[kCount]) {
    char* at = out_.room(kCount * (JsonKey::kBlock + 20));
    for (const NumberMember& number : numbers) {
      at = put_key(at, number.name);
      at = write_decimal(at, number.value, decimal_length(number.value));
      place_ = Place::after_value;
    }
    out_.wrote(at);
  }
  void string(std::string_view utf8) {
    before_value();
    if (!short_plain<false>(utf8)) quoted<Text::utf8>(utf8);
  }
  // Text the programs hold as code page 932 bytes (catalogue texts, decoded lines).
  void cp932_string(std::string_view bytes) {
    before_value();
    if (!short_plain<true>(bytes)) quoted<Text::cp932>(bytes);
  }
  // An array of the lines of code page 932 text, each ended by "\n" (the last one may lack it),
  // as UTF-8 strings without their line ends: a decoder's lines as the listing shows them.
  void cp932_lines(std::string_view text) {
    before_value();
    put('[');
    // Each line end closes a string, but the last one ends the text.
    if (!text.empty()) quoted<Text::cp932_lines>(text.substr(0, text.size() - (text.back() == '\n' ? 1 : 0)));
    put(']');
  }
  // An array of the rows that hex_dump_entry prints for the view, as strings without their
  // line ends: the same array that cp932_lines makes of their text, written straight away.
  void hex_dump_lines(std::uint32_t address, const StorageView& view);
  // Bytes as one string of lower-case hexadecimal digits, two a byte.
  void hex_string(const std::uint8_t* bytes, std::size_t size);
  // The same for the bytes of a view in controller memory order.
  void hex_string(const StorageView& bytes) {
    before_value();
    const bool word_swapped = bytes.storage() == Storage::word_swapped;
    if (bytes.size() > kLongest || (word_swapped && bytes.size() % 4 != 0)) return long_hex_string(bytes);
    // An entry's bytes: in one piece with their quotes.
    char* at = out_.room(2 * bytes.size() + 2);
    *at++ = '"';
    at = write_hex_bytes(at, bytes.data(), bytes.size(), word_swapped);
    *at++ = '"';
    out_.wrote(at);
  }
  void number(std::int64_t value);
  void number(std::uint64_t value);
  void number(int value) { number(static_cast<std::int64_t>(value)); }
  void number(unsigned value) { number(static_cast<std::uint64_t>(value)); }
  void boolean(bool value);
  void null();

  // Ends a JSON Lines record: the value written since the last line is complete.
  void end_line() {
    put('\n');
    outer_.clear();
    place_ = Place::top;
  }

 private:
  // What a text is and how it is written between its quotes.
  enum class Text {
    utf8,         // as it is, escaped
    cp932,        // converted to UTF-8, escaped
    cp932_lines,  // converted and escaped, each line end closing one string and opening the next
  };
  template <Text kind>
  void quoted(std::string_view text);
  // A view's hex digits a piece at a time, a word it cuts short byte by byte.
  void long_hex_string(const StorageView& bytes);
  // The most bytes of a text or a view written at once, so that the room asked of the output
  // stays small: longer ones go a piece at a time.
  static constexpr std::size_t kLongest = 4096;
  // Writes a text of at most sixteen bytes that needs neither escape nor conversion between its
  // quotes, then `after` unless it is 0, all at once: most keys, labels and names. Returns false,
  // having written nothing, for any other text.
  template <bool kCp932>
  [[gnu::always_inline]] bool short_plain(std::string_view text, char after = 0) {
    if (text.size() > 16) return false;
    char* at = out_.room(text.size() + 3);
    if (!json_text::copy_short_plain<kCp932>(text.data(), text.size(), at + 1)) return false;
    at[0] = '"';
    at[text.size() + 1] = '"';
    at[text.size() + 2] = after;
    out_.wrote(at + text.size() + (after != 0 ? 3 : 2));
    return true;
  }
  // Copies a key formed beforehand to at, its comma only after another member; returns the end.
  [[gnu::always_inline]] char* put_key(char* at, const JsonKey& name) {
    const bool first = place_ != Place::after_value;
    std::memcpy(at, name.text_.data() + (first ? 1 : 0), JsonKey::kBlock);
    return at + name.size_ - (first ? 1 : 0);
  }
  [[gnu::always_inline]] void before_value() {
    if (place_ == Place::after_value) {
      put(',');
    } else if (place_ == Place::top) {
      return;
    }
    place_ = Place::after_value;
  }
  void put(char c) { out_.put(c); }
  void put(std::string_view text) { out_.put(text); }

  Output& out_;
  const Cp932Forms* forms_ = nullptr;  // taken at the first code page 932 text
  // Where the next value goes: whether a comma comes first.
  enum class Place : std::uint8_t { top, first, after_value, after_key };
  Place place_ = Place::top;
  std::vector<Place> outer_;  // the place in each enclosing object or array
};

}  // namespace common
