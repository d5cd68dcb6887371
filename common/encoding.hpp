// The character set of what the programs print.
//
// Every text the programs hold is compiled to code page 932 bytes, the array's own; that is
// what they print unless the engineer asks for UTF-8, with --encoding=utf-8 or, as a standing
// wish, DUMPSUITE_ENCODING=utf-8 in the environment. The locale is never consulted, so a
// listing is the same bytes on every terminal.
#pragma once

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace common {

enum class Encoding { cp932, utf8 };

// The environment variable that sets the default.
inline constexpr const char* kEncodingVariable = "DUMPSUITE_ENCODING";

// "utf-8" or "cp932" (either case, "utf8" too); nullopt for anything else.
std::optional<Encoding> parse_encoding(std::string_view name);

// DUMPSUITE_ENCODING when it names an encoding, else code page 932.
Encoding default_encoding();

// The UTF-8 forms of the code page 932 characters above ASCII, for converters that run over
// text themselves (the JSON writer escapes and converts in one pass).
class Cp932Forms {
 public:
  // The byte at from (0x80 or above) starts a character, end bounds its trail byte: stores four
  // bytes at to, of which its UTF-8 form (three bytes at most) counts, moves to past the form
  // and returns the byte after the character. A byte that is not code page 932 text, or a lead
  // byte without a valid trail, stands for U+FFFD alone, and the next byte starts afresh.
  [[gnu::always_inline]] const char* put(const char* from, const char* end, char*& to) const {
    if (end - from >= 2) return put_before_another(from, to);
    store(singles_[static_cast<unsigned char>(*from) - 0x80u], to);
    return from + 1;
  }
  // The same for a character that is not the text's last byte.
  [[gnu::always_inline]] const char* put_before_another(const char* from, char*& to) const {
    const unsigned index = static_cast<unsigned char>(*from) - 0x80u;
    if (const unsigned row = lead_rows_[index]; row != 0) {
      const unsigned trail = static_cast<unsigned char>(from[1]) - kFirstTrail;
      if (trail < kTrails) {
        if (const Form& form = pairs_[(row - 1) * kTrails + trail]; form.length != 0) {
          store(form, to);
          return from + 2;
        }
      }
    }
    store(singles_[index], to);
    return from + 1;
  }

  // A byte that starts a double-byte character.
  static constexpr bool is_lead(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

  // One character's form, stored four bytes at once.
  struct Form {
    char bytes[3];
    std::uint8_t length;  // 0 for a code without a character
  };
  // A lead byte's row holds the forms of its trail bytes from kFirstTrail up.
  static constexpr unsigned kFirstTrail = 0x40;
  static constexpr unsigned kTrails = 0x100 - kFirstTrail;

 private:
  friend const Cp932Forms& cp932_forms();
  Cp932Forms();

  static void store(const Form& form, char*& to) {
    std::memcpy(to, &form, sizeof form);
    to += form.length;
  }

  static constexpr unsigned kLeads = (0x9F - 0x81 + 1) + (0xFC - 0xE0 + 1);

  Form singles_[0x80];                // bytes 0x80..0xFF alone
  std::uint8_t lead_rows_[0x80] = {};  // a lead byte's row of pairs_ plus one, else 0
  Form pairs_[kLeads * kTrails] = {};
};

// The forms, read from the C library's converter at the first call.
const Cp932Forms& cp932_forms();

// Turns a stream of code page 932 bytes into UTF-8, in pieces of any size. A NUL byte stays a
// NUL; a byte that is not code page 932 text (a raw byte a "%c" placed, a lead byte without a
// valid trail) becomes U+FFFD, so the result is always valid UTF-8.
class Cp932ToUtf8 {
 public:
  // Appends the conversion of bytes to out; a lead byte at the end waits for the next piece.
  void convert(std::string_view bytes, std::string& out);
  // The same into memory with room for max_utf8_size(bytes.size()) bytes; returns the end.
  char* convert(std::string_view bytes, char* out);
  // Three bytes at most for each, and sixteen to spare for whole-register copies.
  static constexpr std::size_t max_utf8_size(std::size_t bytes) { return 3 * bytes + 16; }
  // Appends what a waiting lead byte stands for (U+FFFD): the stream has ended.
  void finish(std::string& out);

 private:
  int pending_lead_ = -1;
};

// The UTF-8 form of a whole code page 932 text.
std::string cp932_to_utf8(std::string_view bytes);

}  // namespace common
