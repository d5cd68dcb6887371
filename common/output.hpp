// The buffered writer through which every program prints.
//
// Lines are formatted into one buffer and written in large pieces; the hot paths (hex dumps,
// entry head lines) use the digit writers instead of printf. A failed write is remembered so
// that the program can report it at its end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "common/encoding.hpp"

namespace common {

class Output {
 public:
  explicit Output(int fd, std::size_t capacity = 1 << 16);
  ~Output();
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;

  void put(char c) {
    if (used_ == buffer_.size()) drain();
    buffer_[used_++] = c;
  }
  void put(std::string_view text);
  // v as exactly `digits` lower-case hexadecimal digits (the low ones), like "%0*x".
  void hex(std::uint64_t v, int digits);
  // v in decimal, like "%u" / "%d"; width pads on the left with blanks like "%*u".
  void dec(std::uint64_t v, int width = 0);
  void sdec(std::int64_t v, int width = 0);
  void printf(const char* format, ...) __attribute__((format(printf, 2, 3)));

  // Code page 932 by default; with UTF-8 every byte leaves through the converter.
  void set_encoding(Encoding encoding);
  Encoding encoding() const { return converter_ ? Encoding::utf8 : Encoding::cp932; }

  // What has been put since the last write, unconverted. An Output whose capacity holds all
  // that is put between two discard_buffered() calls never writes: it collects text in memory
  // (its file descriptor may then be -1).
  std::string_view buffered() const { return std::string_view(buffer_.data(), used_); }
  void discard_buffered() { used_ = 0; }

  // Writes what is buffered; returns false when a write has failed.
  bool flush();
  bool failed() const { return failed_; }

 private:
  void drain();
  void write_all(const char* data, std::size_t size);

  int fd_;
  std::string buffer_;
  std::size_t used_ = 0;
  bool failed_ = false;
  std::unique_ptr<Cp932ToUtf8> converter_;
  std::string converted_;
};

}  // namespace common
