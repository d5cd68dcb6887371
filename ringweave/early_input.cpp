/*
 * Walks one file's ring from its oldest slot, holding one entry at a time. The head accessors
 * depend on a successful load_head, which advance repeats for each further slot.
 */
#include "ringweave/early_input.hpp"

#include <utility>

#include "common/file_io.hpp"

namespace ringweave {

EarlyTraceInput::EarlyTraceInput(std::string name, std::size_t kind, FileHandle file,
                                 const EarlyTraceHeader& header, const RingGeometry& ring,
                                 common::Storage storage)
    : name_(std::move(name)),
      kind_(kind),
      file_(std::move(file)),
      ring_(ring),
      entry_size_(header.entry_size),
      storage_(storage),
      position_(ring.start),
      file_offset_(ring.ring_base),
      remaining_(header.entry_count) {}

bool EarlyTraceInput::load_head() {
  // Seeks only where age order breaks file order: 4 slots with slot 2 oldest read as 2, 3, 0, 1
  // and seek twice.
  if (position_ != file_offset_) {
    if (!common::seek_to(file_.get(), position_)) return false;
    file_offset_ = position_;
  }
  if (!common::read_exact(file_.get(), buffer_.data(), entry_size_)) return false;
  file_offset_ += entry_size_;
  const EarlyEntryHead head = read_early_head(entry());
  // An uncounted power-on belongs to the one after the last counted in this ring.
  if (head.power_on_count == 0) {
    // last_power_on_ stays put, so after a counted 5 a run of uncounted entries all sort as 6.
    count_ = static_cast<std::uint8_t>(last_power_on_ + 1);
  } else {
    count_ = last_power_on_ = head.power_on_count;
  }
  time_ms_ = head.time_ms;
  time_us_ = head.time_us;
  return true;
}

bool EarlyTraceInput::advance() {
  // Running out is no failure, hence true; active() tells the end.
  if (--remaining_ == 0) {
    active_ = false;
    return true;
  }
  position_ += entry_size_;
  if (position_ >= ring_.end) position_ = ring_.ring_base;
  return load_head();
}

}  // namespace ringweave
