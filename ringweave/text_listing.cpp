#include "ringweave/text_listing.hpp"

#include "common/line_pieces.hpp"
#include "ringweave/trace_kinds.hpp"

namespace ringweave {

namespace {

// The longest head line but its label: the fixed texts and three numbers.
constexpr std::size_t kHeadLineRoom = 64 + 3 * common::kDecimalRoom;

// Formatted in place, in one piece: the line comes with every entry.
void put_head_line(common::Output& out, const MergedEntry& entry, bool second_generation) {
  const std::string_view label = trace_kinds[entry.kind].label;
  char* at = out.room(kHeadLineRoom + label.size());
  at = common::put_text(at, "Trace Kind = ");
  at = common::put_text(at, label);
  at = common::put_text(at, "Time = ");
  at = common::put_decimal(at, entry.time_ms, 10);
  if (second_generation) {
    at = common::put_text(at, " ms  : PS Count = ");
  } else {
    at = common::put_text(at, " ms  ");
    at = common::put_decimal(at, entry.time_us, 5);
    at = common::put_text(at, " us : PS Count = ");
  }
  at = common::put_decimal(at, entry.power_on_count);
  *at++ = '\n';
  out.wrote(at);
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
