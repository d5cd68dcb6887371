#include "ringview/text_listing.hpp"

#include "common/program.hpp"
#include "ringview/trace_kinds.hpp"

namespace ringview {
namespace {

// "Trace Kind = LABEL Time = %10u ms  Total No = %8u : PS Count = %d\n", printed for every
// entry through the writers that format straight into the output buffer.
void print_head_line(common::Output& out, const ListedEntry& entry) {
  out.put("Trace Kind = ");
  out.put(trace_kinds[entry.kind].label);
  out.put("Time = ");
  out.dec(entry.time_ms, 10);
  out.put(" ms  Total No = ");
  out.dec(entry.total_number, 8);
  out.put(" : PS Count = ");
  out.dec(entry.power_on);
  out.put('\n');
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
