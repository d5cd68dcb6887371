// The buffered writer through which every program prints.
//
// Lines are formatted into one buffer and written in large pieces; the hot paths (hex dumps,
// entry head lines, decoders) use the inline writers below, which format straight into the
// buffer, instead of printf. A failed write is remembered so that the program can report it at
// its end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "common/digits.hpp"
#include "common/encoding.hpp"

namespace common {

class Output {
 public:
  explicit Output(int fd, std::size_t capacity = 1 << 16);
  // Collects in memory instead: every piece the buffer drains is appended to sink.
  explicit Output(std::string& sink, std::size_t capacity = 1 << 12);
  ~Output();
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;

  void put(char c) {
    if (used_ == capacity_) drain();
    buffer_[used_++] = c;
  }
  void put(std::string_view text) {
    if (text.size() > capacity_ - used_) return put_in_pieces(text);
    if (text.empty()) return;  // an empty view may hold no pointer at all
    std::memcpy(buffer_.get() + used_, text.data(), text.size());
    used_ += text.size();
  }
  // n blanks, in one piece.
  void blanks(std::size_t n) {
    if (n > static_cast<std::size_t>(kShortPadding)) return blanks_in_pieces(n);
    wrote(write_short_padding(room(kShortPadding), static_cast<int>(n)));
  }
  // v as exactly `digits` lower-case hexadecimal digits (the low ones, at most 16), like "%0*x".
  void hex(std::uint64_t v, int digits) {
    if (digits > 16) digits = 16;
    if (digits > 0) wrote(write_hex(room(16), v, digits));
  }
  // v in decimal, like "%u" / "%d"; width pads on the left with blanks like "%*u".
  void dec(std::uint64_t v, int width = 0) {
    const int length = decimal_length(v);
    if (width - length > kShortPadding) return padded_in_pieces(v, width);
    char* at = room(kShortPadding + 20);
    wrote(write_decimal(write_short_padding(at, width - length), v, length));
  }
  void sdec(std::int64_t v, int width = 0) {
    if (v >= 0) return dec(static_cast<std::uint64_t>(v), width);
    const std::uint64_t magnitude = 0 - static_cast<std::uint64_t>(v);
    const int length = decimal_length(magnitude);
    if (width > length + 1) blanks(static_cast<std::size_t>(width - length - 1));
    char* at = room(21);
    *at++ = '-';
    wrote(write_decimal(at, magnitude, length));
  }

  // Room for `size` bytes to be formatted in place: where to write them. wrote() then keeps
  // what was written, up to the end it names; nothing else may come in between.
  char* room(std::size_t size) {
    if (size > capacity_ - used_) make_room(size);
    return buffer_.get() + used_;
  }
  void wrote(const char* end) { used_ = static_cast<std::size_t>(end - buffer_.get()); }

  void printf(const char* format, ...) __attribute__((format(printf, 2, 3)));

  // Code page 932 by default; with UTF-8 every byte leaves through the converter.
  void set_encoding(Encoding encoding);
  Encoding encoding() const { return converter_ ? Encoding::utf8 : Encoding::cp932; }

  // What is buffered, taken out of the buffer without a write, for an output that converts
  // nothing: the view holds until the next write.
  std::string_view take_buffered() {
    const std::string_view taken(buffer_.get(), used_);
    used_ = 0;
    return taken;
  }

  // Writes what is buffered; returns false when a write has failed.
  bool flush();
  bool failed() const { return failed_; }

 private:
  void drain();
  void make_room(std::size_t size);
  void put_in_pieces(std::string_view text);
  void blanks_in_pieces(std::size_t n);
  void padded_in_pieces(std::uint64_t v, int width);
  void write_all(const char* data, std::size_t size);

  int fd_;
  std::string* memory_ = nullptr;  // set when the output collects in memory
  std::size_t capacity_;
  std::unique_ptr<char[]> buffer_;
  std::size_t used_ = 0;
  bool failed_ = false;
  std::unique_ptr<Cp932ToUtf8> converter_;
  std::unique_ptr<char[]> converted_;  // room for the UTF-8 form of a full buffer
  std::size_t converted_capacity_ = 0;
};

}  // namespace common
