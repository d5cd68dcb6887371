#include "triage/recognition.hpp"

#include <algorithm>
#include <array>

#include "common/ascii_case.hpp"
#include "common/web_record.hpp"
#include "ringview/trace_kinds.hpp"
#include "ringweave/trace_kinds.hpp"
#include "triage/text_format.hpp"
#include "triage/trace_headers.hpp"

namespace triage {

namespace {

// What a name alone cannot tell, the first bytes must.
enum class ContentCheck : std::uint8_t { none, lha_header, web_chain };

// A dump name in lower case. In the pattern "C" stands for the controller digit and "S" for the
// source digit (each 0 or 1), and a trailing "*" for any rest of the name.
struct NameRule {
  std::string_view pattern;
  InputKind kind;
  ContentCheck check;
};

// Tried top to bottom, before the trace-name tables (whose "giji" prefix would take GIJI0000.DMP).
constexpr std::array<NameRule, 14> kNameRules = {{
    {"cache0S.dmp", InputKind::web_dump, ContentCheck::web_chain},
    {"trcCS.dmp", InputKind::fd_trace_block, ContentCheck::none},
    {"gijiCS00.dmp", InputKind::fd_giji_block, ContentCheck::none},
    {"lcdS00.dmp", InputKind::fd_message_dump, ContentCheck::none},
    {"msgCS00.dmp", InputKind::fd_message_dump, ContentCheck::none},
    {"tracC.dmp", InputKind::auto_trace_dump, ContentCheck::none},
    {"ctlfdump.0C", InputKind::area_dump, ContentCheck::none},
    {"vrsC.dmp", InputKind::backend_error_area, ContentCheck::none},
    {"vrs", InputKind::backend_error_area, ContentCheck::none},
    {"s1hard.0C", InputKind::hardware_status, ContentCheck::none},
    {"s1detach.0C", InputKind::detach_area, ContentCheck::none},
    {"msgcom.txt", InputKind::message_listing, ContentCheck::none},
    {"cC-msg.txt", InputKind::message_listing, ContentCheck::none},
    {"*.lzh", InputKind::lha_archive, ContentCheck::lha_header},
}};

bool is_digit01(char c) { return c == '0' || c == '1'; }

// Matches the lower-cased name against the pattern; fills the controller digit it carries.
bool matches(std::string_view pattern, std::string_view name, int& controller) {
  if (!pattern.empty() && pattern.front() == '*') return name.size() > pattern.size() - 1 && name.ends_with(pattern.substr(1));
  if (pattern.size() != name.size()) return false;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const char p = pattern[i];
    if (p == 'C' || p == 'S') {
      if (!is_digit01(name[i])) return false;
      if (p == 'C') controller = name[i] - '0';
    } else if (p != name[i]) {
      return false;
    }
  }
  return true;
}

// An LHA header of any level names its method at bytes 2 to 6: "-lh5-", "-lz4-" and the like.
bool has_lha_header(const FileHead& head) {
  const auto& b = head.bytes;
  return b.size() >= 22 && b[0] != 0 && b[2] == '-' && b[3] == 'l' && b[6] == '-';
}

// A web dump opens its record chain at its first byte or at the first "MM" of its first bytes.
bool has_web_chain(const FileHead& head) {
  const auto& b = head.bytes;
  const std::size_t search = std::min(b.size(), common::web_start_search_size);
  for (std::size_t at = 0; at + common::web_prefix_size <= b.size() && at + 1 < search; ++at) {
    if (b[at] == 'M' && b[at + 1] == 'M') return common::web_body_length(b.data() + at).has_value();
  }
  return false;
}

// The controller of a ring file: "c0-" or "c1-" opens early names; ".00" or ".01" ends the
// names the splitter writes.
int ring_controller(std::string_view lower) {
  if (lower.size() > 3 && lower[0] == 'c' && is_digit01(lower[1]) && lower[2] == '-') return lower[1] - '0';
  if (lower.size() > 3 && lower.ends_with(".00")) return 0;
  if (lower.size() > 3 && lower.ends_with(".01")) return 1;
  return -1;
}

// The prefixes that only one generation's tables know and that no other file begins with: "s1"
// of the splitter's area files, "c0-" and "c1-" of the early dump facility.
bool current_by_name(std::string_view lower) { return lower.starts_with("s1"); }
bool early_by_name(std::string_view lower) { return lower.starts_with("c0-") || lower.starts_with("c1-"); }

Recognition current_ring(std::string_view lower, int kind) {
  return {Recognised{InputKind::trace_area, ring_controller(lower),
                     std::string(without_trailing_blanks(ringview::trace_kinds[static_cast<std::size_t>(kind)].label)),
                     Generation::current},
          ""};
}

Recognition early_ring(std::string_view lower, std::size_t kind, Generation generation) {
  return {Recognised{InputKind::early_trace, ring_controller(lower),
                     std::string(without_trailing_blanks(ringweave::trace_kinds[kind].label)), generation},
          ""};
}

// A name that a trace kind table knows. Names only one table knows and that nothing else is
// named like are taken by name; any other must read as a ring of its table's generation. A name
// both tables know is an early ring when it reads as one that the controller wrote into (the
// current generation's splitter leaves the header's last word 0), else a current ring.
Recognition recognise_ring(std::string_view lower, const FileHead& head) {
  const int current = ringview::kind_from_file_name(lower);
  const std::optional<std::size_t> early = ringweave::kind_from_file_name(lower);
  const std::optional<EarlyReading> early_reading = early ? read_as_early_ring(lower, head) : std::nullopt;
  if (current >= 0 && !early) {
    if (current_by_name(lower) || reads_as_current_ring(head)) return current_ring(lower, current);
  } else if (early && current < 0) {
    if (early_reading) return early_ring(lower, *early, early_reading->generation);
    if (early_by_name(lower)) return early_ring(lower, *early, early_generation_by_byte(lower, head));
  } else if (early && current >= 0) {
    if (early_reading && early_reading->ring_written) return early_ring(lower, *early, early_reading->generation);
    if (reads_as_current_ring(head)) return current_ring(lower, current);
    if (early_reading) return early_ring(lower, *early, early_reading->generation);
  } else {
    return {std::nullopt, "name not known"};
  }
  return {std::nullopt, "named like a trace file, but no trace header"};
}

}  // namespace

Recognition recognise(std::string_view name, const FileHead& head) {
  const std::string lower = common::lower_ascii(name);
  for (const NameRule& rule : kNameRules) {
    int controller = -1;
    if (!matches(rule.pattern, lower, controller)) continue;
    if (rule.check == ContentCheck::lha_header && !has_lha_header(head)) {
      return {std::nullopt, "named like an LHA archive, but no LHA header"};
    }
    if (rule.check == ContentCheck::web_chain && !has_web_chain(head)) {
      return {std::nullopt, "named like a web dump, but no web record chain"};
    }
    return {Recognised{rule.kind, controller, "", Generation::current}, ""};
  }
  return recognise_ring(lower, head);
}

}  // namespace triage
