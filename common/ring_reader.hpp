// Reading a trace ring from its file through one buffer of the reader's own: entry by entry in
// ring order, with a seek only where the walk wraps or jumps.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>

namespace common {

class RingReader {
 public:
  // Takes file, just opened, before anything was read from it, and closes it at the end. A file
  // smaller than the usual buffer is read whole into a buffer of its own size, which never gets
  // smaller than largest_read, the most that one read_at asks for.
  static std::unique_ptr<RingReader> for_file(std::FILE* file, std::size_t largest_read);

  // As for_file(), with a buffer of capacity bytes.
  RingReader(std::FILE* file, std::size_t capacity);
  ~RingReader();
  RingReader(const RingReader&) = delete;
  RingReader& operator=(const RingReader&) = delete;

  // The n bytes (at most the capacity) at file offset `position`, valid until the next read;
  // null when the file ends first or cannot be read. Reading on from where the last read ended
  // costs no seek and, mostly, no copy.
  // The usual read, the next bytes in the file already in the buffer, is inline: a merge makes
  // one for every entry of every ring.
  const std::uint8_t* read_at(std::uint64_t position, std::size_t n) {
    if (!holds(position, n)) return refill_and_read(position, n);
    return take(n);
  }

  // Whether read_at(position, n) would only step on in the buffer, without a seek or a read of
  // the file, so that the bytes the last read gave stay valid through it.
  bool holds(std::uint64_t position, std::size_t n) const {
    return at_known_offset_ && position == next_offset_ && end_ - begin_ >= n;
  }

 private:
  const std::uint8_t* refill_and_read(std::uint64_t position, std::size_t n);
  bool fill(std::size_t n);

  // The n bytes at the front of the buffer, which holds them.
  const std::uint8_t* take(std::size_t n) {
    const std::uint8_t* bytes = buffer_.get() + begin_;
    begin_ += n;
    next_offset_ += n;
    // The next entry is wanted once the merge has gone round the other rings: fetch its first
    // two cache lines meanwhile, as far as the buffer holds them.
    __builtin_prefetch(buffer_.get() + begin_);
    if (end_ - begin_ > 64) __builtin_prefetch(buffer_.get() + begin_ + 64);
    return bytes;
  }

  std::FILE* file_;
  std::size_t capacity_;
  std::unique_ptr<std::uint8_t[]> buffer_;
  std::size_t begin_ = 0;          // first unread byte of the buffer
  std::size_t end_ = 0;            // one past the last byte the buffer holds
  std::uint64_t next_offset_ = 0;  // file offset of buffer_[begin_]
  bool at_known_offset_ = true;    // a file just opened stands at its start
};

}  // namespace common
