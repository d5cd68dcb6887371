#include "common/ring_reader.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>

#include "common/file_io.hpp"

namespace common {

namespace {

// Enough to read a ring in large pieces, whatever its entry size: a merge of 64 rings then
// spends less on reads than it loses when its buffers (2 MiB) outgrow the processor's nearest
// caches, since the next entry of each ring is fetched ahead while the others are taken.
constexpr std::size_t kReadBufferSize = 1 << 15;

}  // namespace

std::unique_ptr<RingReader> RingReader::for_file(std::FILE* file, std::size_t largest_read) {
  std::size_t capacity = kReadBufferSize;
  struct stat info;
  if (::fstat(::fileno(file), &info) == 0 && static_cast<std::uint64_t>(info.st_size) < kReadBufferSize) {
    capacity = static_cast<std::size_t>(info.st_size);
  }
  return std::make_unique<RingReader>(file, std::max(capacity, largest_read));
}

RingReader::RingReader(std::FILE* file, std::size_t capacity)
    : file_(file), capacity_(capacity), buffer_(std::make_unique_for_overwrite<std::uint8_t[]>(capacity)) {
  // This buffer is the only one the bytes need: the stream's own would copy each of them once
  // more, and cost an allocation for every file opened.
  std::setvbuf(file_, nullptr, _IONBF, 0);
}

RingReader::~RingReader() {
  if (file_ != nullptr) std::fclose(file_);
}

// Keeps the unread bytes, moved to the front, and reads on as far as the buffer goes; false
// when fewer than n bytes are then at hand.
bool RingReader::fill(std::size_t n) {
  const std::size_t kept = end_ - begin_;
  std::memmove(buffer_.get(), buffer_.get() + begin_, kept);
  begin_ = 0;
  end_ = kept;
  end_ += read_up_to(file_, buffer_.get() + end_, capacity_ - end_);
  return end_ >= n;
}

// A read that seeks, or that needs more bytes than the buffer holds.
const std::uint8_t* RingReader::refill_and_read(std::uint64_t position, std::size_t n) {
  if (n > capacity_) return nullptr;
  if (!at_known_offset_ || position != next_offset_) {
    if (!seek_to(file_, position)) return nullptr;
    begin_ = end_ = 0;
    next_offset_ = position;
    at_known_offset_ = true;
  }
  if (end_ - begin_ < n && !fill(n)) {
    // Where the file stands after a short read is not worth tracking: seek next time.
    at_known_offset_ = false;
    return nullptr;
  }
  return take(n);
}

}  // namespace common
