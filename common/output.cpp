/*
 * Collects printed bytes in one buffer and empties it, when it is full or flushed, into a file
 * descriptor or a string. Buffered bytes leave through drain(), which sends them through the UTF-8
 * converter if there is one and then to write_all(). The first failed write sticks: later output
 * to the descriptor is dropped, and flush() returns false from then on.
 */
#include "common/output.hpp"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdio>

namespace common {

Output::Output(int fd, std::size_t capacity)
    : fd_(fd),
      capacity_(std::max<std::size_t>(capacity, 64)),
      buffer_(std::make_unique_for_overwrite<char[]>(capacity_)) {}

// The descriptor -1 is never written to, since write_all() looks at memory_ first.
Output::Output(std::string& sink, std::size_t capacity) : Output(-1, capacity) { memory_ = &sink; }

Output::~Output() { flush(); }

void Output::set_encoding(Encoding encoding) {
  // Bytes already buffered must leave under the old encoding.
  drain();
  converter_ = encoding == Encoding::utf8 ? std::make_unique<Cp932ToUtf8>() : nullptr;
}

void Output::drain() {
  if (converter_) {
    const std::size_t room = Cp932ToUtf8::max_utf8_size(used_);
    if (room > converted_capacity_) {
      converted_ = std::make_unique_for_overwrite<char[]>(room);
      converted_capacity_ = room;
    }
    const char* end = converter_->convert(std::string_view(buffer_.get(), used_), converted_.get());
    write_all(converted_.get(), static_cast<std::size_t>(end - converted_.get()));
  } else {
    write_all(buffer_.get(), used_);
  }
  used_ = 0;
}

void Output::write_all(const char* data, std::size_t size) {
  if (memory_ != nullptr) {
    memory_->append(data, size);
    return;
  }
  std::size_t done = 0;
  while (done < size && !failed_) {
    // A write may take only a part: after 100 of 300 bytes, the next one starts at offset 100.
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
  // finish() gives out whatever the converter still holds after the last piece.
  if (converter_) {
    std::string rest;
    converter_->finish(rest);
    write_all(rest.data(), rest.size());
  }
  return !failed_;
}

// A buffer smaller than the room asked for grows to it, once.
void Output::make_room(std::size_t size) {
  // Emptied first, so that the old buffer can be replaced without copying. A pointer from an
  // earlier room() call does not survive the replacement.
  drain();
  if (size <= capacity_) return;
  buffer_ = std::make_unique_for_overwrite<char[]>(size);
  capacity_ = size;
}

void Output::put_in_pieces(std::string_view text) {
  while (!text.empty()) {
    if (used_ == capacity_) drain();
    const std::size_t n = std::min(text.size(), capacity_ - used_);
    std::memcpy(buffer_.get() + used_, text.data(), n);
    used_ += n;
    text.remove_prefix(n);
  }
}

void Output::blanks_in_pieces(std::size_t n) {
  while (n > 0) {
    if (used_ == capacity_) drain();
    const std::size_t piece = std::min(n, capacity_ - used_);
    std::memset(buffer_.get() + used_, ' ', piece);
    used_ += piece;
    n -= piece;
  }
}

void Output::padded_in_pieces(std::uint64_t v, int width) {
  // dec() comes here only when the padding exceeds kShortPadding, so the difference is not
  // negative.
  blanks_in_pieces(static_cast<std::size_t>(width - decimal_length(v)));
  dec(v);
}

void Output::printf(const char* format, ...) {
  char small[512];
  va_list args;
  va_start(args, format);
  va_list again;
  // The first vsnprintf uses up args, and a second pass is needed when the text does not fit: 511
  // characters fit in small beside the terminator, 512 do not.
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
