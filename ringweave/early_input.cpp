#include "ringweave/early_input.hpp"

#include <utility>

namespace ringweave {

EarlyTraceInput::EarlyTraceInput(std::string name, std::size_t kind, std::unique_ptr<common::RingReader> reader,
                                 const EarlyTraceHeader& header, const RingGeometry& ring,
                                 common::Storage storage)
    : name_(std::move(name)),
      kind_(kind),
      reader_(std::move(reader)),
      ring_(ring),
      entry_size_(header.entry_size),
      storage_(storage),
      position_(ring.start),
      remaining_(header.entry_count) {}

bool EarlyTraceInput::load_head() {
  entry_ = reader_->read_at(position_, entry_size_);
  if (entry_ == nullptr) return false;
  const EarlyEntryHead head = read_early_head(entry());
  // An uncounted power-on belongs to the one after the last counted in this ring.
  if (head.power_on_count == 0) {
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
