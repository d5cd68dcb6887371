#include "ringview/ring_reader.hpp"

#include <sys/types.h>

#include <cstring>
#include <limits>

namespace ringview {

RingReader::RingReader(std::FILE* file, std::size_t capacity) : file_(file), buffer_(capacity) {}

RingReader::~RingReader() {
  if (file_ != nullptr) std::fclose(file_);
}

// Keeps the unread bytes, moved to the front, and reads on until n bytes are at hand.
bool RingReader::fill(std::size_t n) {
  const std::size_t kept = end_ - begin_;
  std::memmove(buffer_.data(), buffer_.data() + begin_, kept);
  begin_ = 0;
  end_ = kept;
  while (end_ < n) {
    const std::size_t got = std::fread(buffer_.data() + end_, 1, buffer_.size() - end_, file_);
    if (got == 0) return false;
    end_ += got;
  }
  return true;
}

const std::uint8_t* RingReader::read_at(std::uint64_t position, std::size_t n) {
  if (n > buffer_.size()) return nullptr;
  if (!at_known_offset_ || position != next_offset_) {
    if (position > static_cast<std::uint64_t>(std::numeric_limits<off_t>::max())) return nullptr;
    if (::fseeko(file_, static_cast<off_t>(position), SEEK_SET) != 0) return nullptr;
    begin_ = end_ = 0;
    next_offset_ = position;
    at_known_offset_ = true;
  }
  if (end_ - begin_ < n && !fill(n)) {
    // Where the file stands after a short read is not worth tracking: seek next time.
    at_known_offset_ = false;
    return nullptr;
  }
  const std::uint8_t* bytes = buffer_.data() + begin_;
  begin_ += n;
  next_offset_ += n;
  // The next entry is wanted once the merge has gone round the other rings: fetch its first
  // two cache lines meanwhile, as far as the buffer holds them.
  __builtin_prefetch(buffer_.data() + begin_);
  if (end_ - begin_ > 64) __builtin_prefetch(buffer_.data() + begin_ + 64);
  return bytes;
}

}  // namespace ringview
