#include "ringview/ring_reader.hpp"

#include <sys/types.h>

#include <cstring>
#include <limits>

namespace ringview {

RingReader::RingReader(std::FILE* file, std::size_t capacity) : file_(file), buffer_(capacity) {}

RingReader::~RingReader() {
  if (file_ != nullptr) std::fclose(file_);
}

bool RingReader::refill() {
  begin_ = 0;
  end_ = std::fread(buffer_.data(), 1, buffer_.size(), file_);
  return end_ > 0;
}

bool RingReader::read_at(std::uint64_t position, std::uint8_t* to, std::size_t n) {
  if (!at_known_offset_ || position != next_offset_) {
    if (position > static_cast<std::uint64_t>(std::numeric_limits<off_t>::max())) return false;
    if (::fseeko(file_, static_cast<off_t>(position), SEEK_SET) != 0) return false;
    begin_ = end_ = 0;
    next_offset_ = position;
    at_known_offset_ = true;
  }
  while (n > 0) {
    if (begin_ == end_ && !refill()) {
      // Where the file stands after a short read is not worth tracking: seek next time.
      at_known_offset_ = false;
      return false;
    }
    const std::size_t take = n < end_ - begin_ ? n : end_ - begin_;
    std::memcpy(to, buffer_.data() + begin_, take);
    to += take;
    n -= take;
    begin_ += take;
    next_offset_ += take;
  }
  return true;
}

}  // namespace ringview
