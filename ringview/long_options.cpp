/*
 * Pulls the long options out of the command line and applies them one by one, some to the
 * listing's own options and the filters to the settings. Each value is checked as it is applied,
 * and a problem comes back as text instead of stopping the loop. The first problem is kept
 * together with the option as typed, for the caller to report.
 */
#include "ringview/long_options.hpp"

#include <string_view>

#include "common/auto_number.hpp"
#include "ringview/trace_kinds.hpp"

namespace ringview {
namespace {

// Each name needs its branch in apply. The last branch there takes every name not tested before
// it, so a name added only here would be stored as the upper time limit.
constexpr std::string_view kNames[] = {"--json", "--encoding", "--kind", "--from", "--to"};

// A time in milliseconds as the trace entries hold it, read with automatic base like -p.
std::optional<std::uint64_t> parse_time(const common::LongOption& option) {
  const common::AutoNumber number = common::parse_auto_base(option.value);
  // The empty value needs its own test, because zero characters used would equal its size of zero.
  // The limit is the largest time a 32-bit entry field can hold, and that value itself is
  // accepted.
  if (option.value.empty() || number.used != option.value.size() || number.value > 0xFFFFFFFF) return std::nullopt;
  return number.value;
}

// The kinds of "LABEL[,LABEL...]", by name without regard to case.
std::optional<std::string> parse_kinds(std::string_view names, std::bitset<kTraceKinds>& kinds) {
  // Clearing first makes a later --kind replace an earlier one. After an unknown name, the kinds
  // named before it stay set and the error is returned.
  kinds.reset();
  if (names.empty()) return "names no trace kind";
  while (true) {
    const std::size_t comma = names.find(',');
    // Without a further comma the position is npos, and substr then takes the whole rest as the
    // last name.
    const std::string_view name = names.substr(0, comma);
    const std::optional<std::size_t> kind = kind_named(name);
    if (!kind) return "unknown trace kind \"" + std::string(name) + "\"";
    kinds.set(*kind);
    if (comma == std::string_view::npos) return std::nullopt;
    names.remove_prefix(comma + 1);
  }
}

// What is wrong with the option's value, or nothing when it applies.
std::optional<std::string> apply(const common::LongOption& option, LongOptions& options, Settings& settings) {
  if (option.name == "--json") {
    // Even "--json=" with nothing after the sign is refused, since the test is for a value being
    // given, not for its text.
    if (option.has_value) return "takes no value";
    options.json = true;
  } else if (option.name == "--encoding") {
    const std::optional<common::Encoding> encoding = common::parse_encoding(option.value);
    if (!encoding) return "unknown encoding, utf-8 or cp932";
    options.encoding = *encoding;
  } else if (option.name == "--kind") {
    return parse_kinds(option.value, settings.kinds);
  } else {
    // Only --from and --to arrive here. A time that cannot be used leaves the limit as it was.
    const std::optional<std::uint64_t> time = parse_time(option);
    if (!time) return "not a time in milliseconds";
    (option.name == "--from" ? settings.from_ms : settings.to_ms) = *time;
  }
  return std::nullopt;
}

std::string as_typed(const common::LongOption& option) {
  // Keeps "--kind=" apart from a bare "--kind", which would look alike if only the value were
  // examined.
  return option.has_value ? option.name + "=" + option.value : option.name;
}

}  // namespace

std::optional<LongOptionError> take_long_options(common::Arguments& args, LongOptions& options, Settings& settings) {
  std::optional<LongOptionError> first_error;
  for (const common::LongOption& option : common::take_long_options(args, kNames)) {
    std::optional<std::string> problem = apply(option, options, settings);
    // Later problems are dropped, but the loop goes on so that the remaining options take effect.
    if (problem && !first_error) first_error = LongOptionError{as_typed(option), std::move(*problem)};
  }
  return first_error;
}

}  // namespace ringview
