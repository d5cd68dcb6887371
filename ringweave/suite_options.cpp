#include "ringweave/suite_options.hpp"

#include <array>
#include <string>
#include <string_view>

#include "ringweave/usage.hpp"

namespace ringweave {

namespace {

// A refused value is an option error as -p and -o have theirs: the option, then its line of
// the help text, and the run ends with status 0.
constexpr int kOptionError = 0;

using Apply = bool (*)(const common::LongOption& option, RunSettings& settings);

bool apply_encoding(const common::LongOption& option, RunSettings& settings) {
  const std::optional<common::Encoding> encoding = common::parse_encoding(option.value);
  if (!encoding || !option.has_value) return false;
  settings.encoding = *encoding;
  return true;
}

struct SuiteOption {
  std::string_view name;
  Apply apply;
};

constexpr std::array<SuiteOption, 1> kSuiteOptions = {{
    {"--encoding", &apply_encoding},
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
