#include "common/output.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>

namespace common {

Output::Output(int fd, std::size_t capacity) : fd_(fd), buffer_(capacity < 64 ? 64 : capacity, '\0') {}

Output::~Output() { flush(); }

void Output::set_encoding(Encoding encoding) {
  drain();
  converter_ = encoding == Encoding::utf8 ? std::make_unique<Cp932ToUtf8>() : nullptr;
}

void Output::drain() {
  if (converter_) {
    converted_.clear();
    converter_->convert(std::string_view(buffer_.data(), used_), converted_);
    write_all(converted_.data(), converted_.size());
  } else {
    write_all(buffer_.data(), used_);
  }
  used_ = 0;
}

void Output::write_all(const char* data, std::size_t size) {
  std::size_t done = 0;
  while (done < size && !failed_) {
    const ssize_t n = ::write(fd_, data + done, size - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      failed_ = true;
    }
  }
}

bool Output::flush() {
  drain();
  if (converter_) {
    converted_.clear();
    converter_->finish(converted_);
    write_all(converted_.data(), converted_.size());
  }
  return !failed_;
}

void Output::put(std::string_view text) {
  while (!text.empty()) {
    if (used_ == buffer_.size()) drain();
    const std::size_t room = buffer_.size() - used_;
    const std::size_t n = text.size() < room ? text.size() : room;
    text.copy(buffer_.data() + used_, n);
    used_ += n;
    text.remove_prefix(n);
  }
}

void Output::hex(std::uint64_t v, int digits) {
  static constexpr char kDigits[] = "0123456789abcdef";
  char text[16];
  if (digits > 16) digits = 16;
  for (int i = digits - 1; i >= 0; --i) {
    text[i] = kDigits[v & 0xF];
    v >>= 4;
  }
  put(std::string_view(text, static_cast<std::size_t>(digits)));
}

void Output::dec(std::uint64_t v, int width) {
  char text[24];
  int at = sizeof text;
  do {
    text[--at] = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v != 0);
  for (int len = static_cast<int>(sizeof text) - at; len < width; ++len) put(' ');
  put(std::string_view(text + at, sizeof text - static_cast<std::size_t>(at)));
}

void Output::sdec(std::int64_t v, int width) {
  if (v >= 0) {
    dec(static_cast<std::uint64_t>(v), width);
    return;
  }
  char text[24];
  int at = sizeof text;
  std::uint64_t magnitude = 0 - static_cast<std::uint64_t>(v);
  do {
    text[--at] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  text[--at] = '-';
  for (int len = static_cast<int>(sizeof text) - at; len < width; ++len) put(' ');
  put(std::string_view(text + at, sizeof text - static_cast<std::size_t>(at)));
}

void Output::printf(const char* format, ...) {
  char small[512];
  va_list args;
  va_start(args, format);
  va_list again;
  va_copy(again, args);
  const int n = std::vsnprintf(small, sizeof small, format, args);
  va_end(args);
  if (n < 0) {
    va_end(again);
    return;
  }
  if (static_cast<std::size_t>(n) < sizeof small) {
    put(std::string_view(small, static_cast<std::size_t>(n)));
  } else {
    std::string large(static_cast<std::size_t>(n) + 1, '\0');
    std::vsnprintf(large.data(), large.size(), format, again);
    put(std::string_view(large.data(), static_cast<std::size_t>(n)));
  }
  va_end(again);
}

}  // namespace common
