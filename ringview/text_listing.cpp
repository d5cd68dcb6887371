#include "ringview/text_listing.hpp"

#include "common/program.hpp"
#include "ringview/trace_kinds.hpp"

namespace ringview {
namespace {

// Appends text at `at`; returns the end.
char* append(char* at, std::string_view text) {
  text.copy(at, text.size());
  return at + text.size();
}

// Appends v in decimal, right-aligned in width places like "%*u"; returns the end.
char* append_decimal(char* at, std::uint64_t v, int width) {
  char digits[20];
  int n = 0;
  do {
    digits[n++] = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v != 0);
  for (int pad = width - n; pad > 0; --pad) *at++ = ' ';
  while (n > 0) *at++ = digits[--n];
  return at;
}

// "Trace Kind = LABEL Time = %10u ms  Total No = %8u : PS Count = %d\n": printed for every
// entry, so built whole and written at once.
void print_head_line(common::Output& out, const ListedEntry& entry) {
  char line[128];  // 13 + a label of at most 11 + 7 + 10 + 16 + 8 + 14 + 3 + 1
  char* at = append(line, "Trace Kind = ");
  at = append(at, trace_kinds[entry.kind].label);
  at = append(at, "Time = ");
  at = append_decimal(at, entry.time_ms, 10);
  at = append(at, " ms  Total No = ");
  at = append_decimal(at, entry.total_number, 8);
  at = append(at, " : PS Count = ");
  at = append_decimal(at, entry.power_on, 0);
  *at++ = '\n';
  out.put(std::string_view(line, static_cast<std::size_t>(at - line)));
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
