// JSON written straight into the buffered output, for the engineer's own tools: documents and
// JSON Lines (one object a line). Keys keep the order in which they are written; numbers are
// numbers; text is UTF-8.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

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
  void open_level();
  void close_level();
  void escaped(std::string_view utf8);

  Output& out_;
  // One bit per open object or array, the innermost lowest: set while it holds no value yet.
  // Records nest a few levels deep; past 64 the commas of the deepest levels are not kept.
  std::uint64_t first_in_level_ = 0;
  int depth_ = 0;
  bool after_key_ = false;
  std::string scratch_;
  Cp932ToUtf8 converter_;
};

}  // namespace common
