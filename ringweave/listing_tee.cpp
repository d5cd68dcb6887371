/*
 * Passes each event on to the sinks in the order they were given. Only an entry's body is held
 * back, until end_entry replays it.
 */
#include "ringweave/listing_tee.hpp"

namespace ringweave {

void ListingTee::inputs(std::span<const std::string> names) {
  for (ListingSink* sink : sinks_) sink->inputs(names);
}

void ListingTee::power_on_start(std::uint8_t count) {
  for (ListingSink* sink : sinks_) sink->power_on_start(count);
}

common::Output& ListingTee::begin_entry(const MergedEntry&) { return body_.out(); }

void ListingTee::end_entry(const MergedEntry& entry) {
  // Taken once, ahead of the loop, because each sink needs the same text.
  const std::string_view body = body_.take();
  for (ListingSink* sink : sinks_) {
    // A sink first hears of the entry here, after decoding has finished.
    sink->begin_entry(entry).put(body);
    sink->end_entry(entry);
  }
}

void ListingTee::file_failure(std::string_view file, std::string_view text) {
  for (ListingSink* sink : sinks_) sink->file_failure(file, text);
}

void ListingTee::end() {
  for (ListingSink* sink : sinks_) sink->end();
}

}  // namespace ringweave
