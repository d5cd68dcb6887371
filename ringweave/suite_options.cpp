#include "ringweave/suite_options.hpp"

#include <array>
#include <string>
#include <string_view>

#include "common/auto_number.hpp"
#include "ringweave/trace_kinds.hpp"
#include "ringweave/usage.hpp"

namespace ringweave {

namespace {

// A refused value is an option error as -p and -o have theirs: the option, then its line of
// the help text, and the run ends with status 0.
constexpr int kOptionError = 0;

using Apply = bool (*)(const common::LongOption& option, RunSettings& settings);

bool apply_encoding(const common::LongOption& option, RunSettings& settings) {
  const std::optional<common::Encoding> encoding = common::parse_encoding(option.value);
  if (!encoding) return false;
  settings.encoding = *encoding;
  return true;
}

bool apply_json(const common::LongOption& option, RunSettings& settings) {
  settings.json = true;
  return !option.has_value;
}

// --kind=LABEL[,LABEL...]: the labels of the head line in either case; repeated, the kinds add up.
bool apply_kind(const common::LongOption& option, RunSettings& settings) {
  std::string_view labels = option.value;
  if (labels.empty()) return false;
  while (true) {
    const std::size_t comma = labels.find(',');
    const std::optional<std::size_t> kind = kind_from_name(labels.substr(0, comma));
    if (!kind) return false;
    settings.kinds.set(*kind);
    if (comma == std::string_view::npos) return true;
    labels.remove_prefix(comma + 1);
  }
}

// A time in milliseconds, read with automatic base like the -p counts; all of the value must be
// the number, and one too large for 32 bits is the largest.
bool read_time(const common::LongOption& option, std::uint32_t& time_ms) {
  constexpr std::uint64_t kLargest = 0xFFFFFFFF;
  const common::AutoNumber number = common::parse_auto_base(option.value);
  if (option.value.empty() || number.used != option.value.size()) return false;
  time_ms = static_cast<std::uint32_t>(number.value > kLargest ? kLargest : number.value);
  return true;
}

bool apply_from(const common::LongOption& option, RunSettings& settings) {
  return read_time(option, settings.from_ms);
}

bool apply_to(const common::LongOption& option, RunSettings& settings) { return read_time(option, settings.to_ms); }

struct SuiteOption {
  std::string_view name;
  Apply apply;
};

constexpr std::array<SuiteOption, 5> kSuiteOptions = {{
    {"--encoding", &apply_encoding},
    {"--json", &apply_json},
    {"--kind", &apply_kind},
    {"--from", &apply_from},
    {"--to", &apply_to},
}};

Apply apply_of(std::string_view name) {
  for (const SuiteOption& option : kSuiteOptions) {
    if (option.name == name) return option.apply;
  }
  return nullptr;
}

// "--NAME option error \n" and the help line that shows the option's form.
void report_option_error(std::string_view name, Console& console) {
  const std::string lead = "    " + std::string(name);
  std::string text = std::string(name) + " option error \n";
  const std::size_t at = kHelp.find(lead);
  if (at != std::string_view::npos) text += kHelp.substr(at, kHelp.find('\n', at) + 1 - at);
  console.message(text);
}

}  // namespace

std::optional<int> take_suite_options(common::Arguments& args, RunSettings& settings, Console& console) {
  settings.encoding = common::default_encoding();
  std::array<std::string_view, kSuiteOptions.size()> names;
  for (std::size_t i = 0; i < names.size(); ++i) names[i] = kSuiteOptions[i].name;
  for (const common::LongOption& option : common::take_long_options(args, names)) {
    if (!apply_of(option.name)(option, settings)) {
      report_option_error(option.name, console);
      return kOptionError;
    }
  }
  return std::nullopt;
}

}  // namespace ringweave
