// The character set of what the programs print.
//
// Every text the programs hold is compiled to code page 932 bytes, the array's own; that is
// what they print unless the engineer asks for UTF-8, with --encoding=utf-8 or, as a standing
// wish, DUMPSUITE_ENCODING=utf-8 in the environment. The locale is never consulted, so a
// listing is the same bytes on every terminal.
#pragma once

#include <cstdint>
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
