#include "ringview/text_listing.hpp"

#include "common/line_pieces.hpp"
#include "common/program.hpp"
#include "ringview/trace_kinds.hpp"

namespace ringview {
namespace {

// The longest head line but its label: the fixed texts and three numbers.
constexpr std::size_t kHeadLineRoom = 64 + 3 * common::kDecimalRoom;

// "Trace Kind = LABEL Time = %10u ms  Total No = %8u : PS Count = %d\n", printed for every
// entry, formatted in place in one piece.
void print_head_line(common::Output& out, const ListedEntry& entry) {
  const std::string_view label = trace_kinds[entry.kind].label;
  char* at = out.room(kHeadLineRoom + label.size());
  at = common::put_text(at, "Trace Kind = ");
  at = common::put_text(at, label);
  at = common::put_text(at, "Time = ");
  at = common::put_decimal(at, entry.time_ms, 10);
  at = common::put_text(at, " ms  Total No = ");
  at = common::put_decimal(at, entry.total_number, 8);
  at = common::put_text(at, " : PS Count = ");
  at = common::put_decimal(at, entry.power_on);
  *at++ = '\n';
  out.wrote(at);
}

}  // namespace

TextListing::TextListing(common::Output& out, const Settings& settings)
    : out_(out), head_lines_(!settings.no_head_lines), blank_lines_(!settings.hex_mode && !settings.no_head_lines) {}

void TextListing::input_failed(std::string_view name, InputFailure failure) {
  common::file_message(out_, name, failure_text(failure));
}

void TextListing::power_on_started(std::uint64_t power_on) {
  out_.put("<<<<<<<< P/S ON START : ");
  out_.dec(power_on);
  out_.put(" 回目 >>>>>>>>\n");
}

void TextListing::entry_listed(const ListedEntry& entry) {
  if (head_lines_) print_head_line(out_, entry);
  entry.print_body(out_);
  if (blank_lines_) out_.put('\n');
}

void TextListing::system_error() { out_.put("System Error\n"); }

}  // namespace ringview
