// The command line: letters after "-", each with its value in the rest of the argument.
#include <cstdint>
#include <limits>
#include <string_view>

#include "common/auto_number.hpp"
#include "loopdiag/settings.hpp"

namespace loopdiag {

namespace {

// An option that takes 0, 1 or 2 and falls back to a fixed value otherwise.
struct SelectorOption {
  char letter;
  std::int32_t Settings::*field;
  std::int32_t fallback;
  const char* message;
  bool path_only;  // exists only where the model has more than one path
};

constexpr std::int32_t kHighestSelector = 2;

constexpr SelectorOption kSelectorOptions[] = {
    {'C', &Settings::ctl_selector, kAll, "-Cn : 0 , 1 or 2 that it can specify.\n", false},
    {'P', &Settings::path_selector, kAll, "-Pn : 0 , 1 or 2 that it can specify.\n", true},
    {'L', &Settings::loop_selector, kAll, "-Ln : 0 , 1 or 2 that it can specify.\n", false},
    {'c', &Settings::output_type, analysis, "-cn : 0 , 1 or 2 that it can specify.\n", false},
    {'a', &Settings::output_level, isolation_result, "-an : 0 or 1 that it can specify.\n", false},
};

// The usage text after its first line, without the version line that closes it.
struct UsageLine {
  const char* text;
  bool path_only;
};

constexpr UsageLine kUsageLines[] = {
    {"option:\n", false},
    {"  -Cn : n is CTL#. [2] is all.\n", false},
    {"  -Pn : n is Path#. [2] is all.\n", true},
    {"  -Ln : n is Loop#. [2] is all.\n", false},
    {"  -cn : Output type. [0]:Obstacle analysis.1:All data.2:current data\n", false},
    {"  -an : Output Level. [0]:Best 1 output.1:All data of an analysis result.\n", false},
    {"  -on : Offset(Default:0x464540)\n", false},
    {"  -h  : Help. This message.\n", false},
};

bool is_blank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The typed value as a signed 32-bit number, or nothing when it lies outside that range.
std::optional<std::int32_t> option_value(std::string_view text) {
  const common::AutoNumber number = common::parse_auto_base(text, true);
  std::size_t first = 0;
  while (first < text.size() && is_blank(text[first])) ++first;
  const bool negative = first < text.size() && text[first] == '-';
  // A negative value arrives negated modulo 2^64; as a signed number it must lie in
  // [INT32_MIN, 0]. A saturated magnitude negates to a small positive number, so out.
  const auto as_signed = static_cast<std::int64_t>(number.value);
  if (negative) {
    if (as_signed > 0 || as_signed < std::numeric_limits<std::int32_t>::min()) return std::nullopt;
  } else if (number.value > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(as_signed);
}

const SelectorOption* find_selector(char letter, const Model& model) {
  for (const SelectorOption& option : kSelectorOptions) {
    if (option.letter == letter && (model.path_option || !option.path_only)) return &option;
  }
  return nullptr;
}

void set_selector(Settings& settings, const SelectorOption& option, std::string_view text, common::Output& err) {
  const std::optional<std::int32_t> value = option_value(text);
  if (value && *value >= 0 && *value <= kHighestSelector) {
    settings.*option.field = *value;
    return;
  }
  err.put(option.message);
  settings.*option.field = option.fallback;
}

void set_offset(Settings& settings, std::string_view text) {
  const std::optional<std::int32_t> value = option_value(text);
  settings.area_offset = std::nullopt;
  if (value && *value >= 0) settings.area_offset = static_cast<std::uint32_t>(*value);
}

}  // namespace

ParsedOptions parse_options(const common::Arguments& args, const Model& model, common::Output& err) {
  ParsedOptions parsed;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string_view word = args[i];
    if (word.empty() || word[0] != '-') continue;  // file names and the like are not options
    const char letter = word.size() > 1 ? word[1] : '\0';
    const std::string_view value = word.size() > 2 ? word.substr(2) : std::string_view{};
    if (const SelectorOption* option = find_selector(letter, model)) {
      set_selector(parsed.settings, *option, value, err);
    } else if (letter == 'o') {
      set_offset(parsed.settings, value);
    } else {
      parsed.usage_wanted = true;  // -h, any other letter, or a lone minus sign
      return parsed;
    }
  }
  return parsed;
}

void print_usage(common::Output& err, const Model& model, std::string_view program_name) {
  err.put("Usage : ");
  err.put(program_name);
  err.put(" [option]\n");
  for (const UsageLine& line : kUsageLines) {
    if (model.path_option || !line.path_only) err.put(line.text);
  }
  err.put(model.version_line);
}

}  // namespace loopdiag
