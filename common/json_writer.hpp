// JSON for the engineer's own tools, written into the buffered output: documents and JSON Lines
// (one object a line). Keys keep the order in which they are written; numbers are numbers; text
// is UTF-8. Each top-level value is built whole in the writer and reaches the output as soon as
// it is complete, so that a line of many short pieces costs one copy instead of one a piece.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/encoding.hpp"
#include "common/output.hpp"

namespace common {

class JsonWriter {
 public:
  explicit JsonWriter(Output& out) : out_(out) {}

  void begin_object();
  void end_object();
  void begin_array();
  void end_array();
  // The key of the next value inside an object.
  void key(std::string_view name);

  void string(std::string_view utf8);
  // Text the programs hold as code page 932 bytes (catalogue texts, decoded lines).
  void cp932_string(std::string_view bytes);
  // An array of the lines of code page 932 text, each ended by "\n" (the last one may lack it),
  // as UTF-8 strings without their line ends: a decoder's lines as the listing shows them.
  void cp932_lines(std::string_view text);
  // Bytes as one string of lower-case hexadecimal digits, two a byte.
  void hex_string(const std::uint8_t* bytes, std::size_t size);
  void number(std::int64_t value);
  void number(std::uint64_t value);
  void number(int value) { number(static_cast<std::int64_t>(value)); }
  void number(unsigned value) { number(static_cast<std::uint64_t>(value)); }
  void boolean(bool value);
  void null();

  // Ends a JSON Lines record: the value written since the last line is complete.
  void end_line();

 private:
  void before_value();
  void escaped(std::string_view utf8);
  // Room for n more bytes at the end of the value being built; commit(end) keeps what was
  // written up to end.
  [[gnu::always_inline]] char* reserve(std::size_t n) {
    if (used_ + n > built_.size()) grow(used_ + n);
    return built_.data() + used_;
  }
  void grow(std::size_t size);
  void commit(const char* end) { used_ = static_cast<std::size_t>(end - built_.data()); }
  [[gnu::always_inline]] void put(char c) {
    *reserve(1) = c;
    ++used_;
  }
  void put(std::string_view text);
  // A top-level value is complete: on into the output.
  void pass_on_when_complete();

  Output& out_;
  std::vector<char> first_in_level_;  // one entry per open object or array
  bool after_key_ = false;
  std::string built_;  // the top-level value being built, used_ bytes of it
  std::size_t used_ = 0;
  std::string scratch_;
  Cp932ToUtf8 converter_;
};

}  // namespace common
