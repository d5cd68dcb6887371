/*
 * Writes merged entries as plain text on one Output: begin_entry puts the head line and hands the
 * stream back for the body, so end_entry must come after the body is written.
 */
#include "ringweave/text_listing.hpp"

#include "ringweave/trace_kinds.hpp"

namespace ringweave {

namespace {

void put_head_line(common::Output& out, const MergedEntry& entry, bool second_generation) {
  out.put("Trace Kind = ");
  // The label brings its own trailing spaces, which alone part it from "Time = ".
  out.put(trace_kinds[entry.kind].label);
  out.put("Time = ");
  out.dec(entry.time_ms, 10);
  // With -qz220 the microseconds are left out and the line goes from the milliseconds straight to
  // the count.
  if (second_generation) {
    out.put(" ms  : PS Count = ");
  } else {
    out.put(" ms  ");
    out.dec(entry.time_us, 5);
    out.put(" us : PS Count = ");
  }
  out.dec(entry.power_on_count);
  out.put('\n');
}

}  // namespace

void TextListing::inputs(std::span<const std::string> names) {
  if (names.empty()) return;
  out_.put("Input file(s) : ");
  for (const std::string& name : names) {
    out_.put(name);
    out_.put(' ');
  }
  out_.put("\n\n");
}

void TextListing::power_on_start(std::uint8_t count) {
  out_.put("<<<<<<<< P/S ON START : ");
  out_.dec(count);
  out_.put(" th>>>>>>>>\n");
}

common::Output& TextListing::begin_entry(const MergedEntry& entry) {
  if (!settings_.no_head) put_head_line(out_, entry, settings_.second_generation);
  return out_;
}

void TextListing::end_entry(const MergedEntry&) {
  if (!settings_.hex_flag && !settings_.no_head) out_.put('\n');
}

void TextListing::end() { out_.put("---------- End of Trace ----------\n"); }

}  // namespace ringweave
