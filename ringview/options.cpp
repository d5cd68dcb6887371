/*
 * Turns the command-line arguments into Settings and a list of file names. Arguments are taken in
 * order: those starting with "-" are read letter by letter, the others are kept as files. An
 * unknown letter is reported and skipped, while a -p without a value stops the reading at once,
 * with earlier settings and files already stored.
 */
#include "ringview/options.hpp"

#include "common/ascii_case.hpp"
#include "common/auto_number.hpp"

namespace ringview {
namespace {

constexpr std::string_view kUsageTail =
    "  -c  : Hex code output mode(default:japanese output)\n"
    "  -t  : Time header not output mode\n"
    "  -s  : Sort by Total Number only mode\n"
    "  -pn : n はパワーオン回数、指定されたパワーオン回数のトレースだけマージする。\n";

constexpr std::string_view kPowerOnValueError =
    "-p option error \n"
    "  -pn : n = pon count\n"
    "        n1-n2, n1-, -n2\n";

void set_hex_mode(Settings& settings) { settings.hex_mode = true; }
void set_no_head_lines(Settings& settings) { settings.no_head_lines = true; }
void set_total_only(Settings& settings) { settings.time_in_order = false; }
void set_big_endian(Settings& settings) { settings.storage = common::Storage::big_endian; }

// The letters that take no value, in either case.
struct OptionLetter {
  char letter;
  void (*apply)(Settings&);
};

constexpr OptionLetter option_letters[] = {
    {'c', &set_hex_mode},
    {'t', &set_no_head_lines},
    {'s', &set_total_only},
    {'e', &set_big_endian},
};

constexpr char kPowerOnLetter = 'p';

std::uint64_t number_at(std::string_view text) { return common::parse_auto_base(text).value; }

// The value of -p: "n", "n1-n2", "n1-", "-n2" or "-" (the last also takes the power-on count
// out of the order). An empty value is refused.
bool apply_power_on_value(std::string_view value, Settings& settings) {
  // The value must be in the same argument as the letter: "-p 3" arrives here empty and is
  // refused.
  if (value.empty()) return false;
  settings.power_on_filter = true;
  if (value == "-") {
    settings.lower_bound = 0;
    settings.upper_bound = kNoUpperBound;
    // Nothing here sets this back, so a later "-p3" replaces the bounds but leaves the count out
    // of the order.
    settings.power_on_in_order = false;
    return true;
  }
  // For "3-7" the number 3 uses one character, the rest is "-7" and the bounds become 3 and 7. The
  // form "-7" relies on the parser using no characters at the "-".
  const common::AutoNumber first = common::parse_auto_base(value);
  const std::string_view rest = value.substr(first.used);
  settings.lower_bound = first.value;
  // A single number selects just itself: "5" gives the bounds 5 and 5. Other text after the number
  // is ignored.
  if (rest.empty() || rest.front() != '-') {
    settings.upper_bound = first.value;
  } else if (rest.size() == 1) {
    settings.upper_bound = kNoUpperBound;
  } else {
    settings.upper_bound = number_at(rest.substr(1));
  }
  return true;
}

const OptionLetter* find_letter(char letter) {
  for (const OptionLetter& row : option_letters) {
    if (row.letter == letter) return &row;
  }
  return nullptr;
}

void print_invalid(common::Output& out, char letter) {
  out.put("Invalid option --");
  out.put(letter);
  out.put('\n');
}

// One option argument without its leading "-"; false at a -p without a value.
bool apply_option_argument(common::Output& out, std::string_view letters, Settings& settings) {
  for (std::size_t i = 0; i < letters.size(); ++i) {
    const char letter = common::lower_ascii(letters[i]);
    // The letter p takes the rest of the argument as its value, so it has to come last: "-cp3-7"
    // sets hex mode and then the range 3 to 7.
    if (letter == kPowerOnLetter) return apply_power_on_value(letters.substr(i + 1), settings);
    if (const OptionLetter* row = find_letter(letter)) {
      row->apply(settings);
    } else {
      // The letter is shown as typed, not in the lower case used for the lookup.
      print_invalid(out, letters[i]);
    }
  }
  return true;
}

}  // namespace

void print_usage(common::Output& out, std::string_view program) {
  out.put("Usage : ");
  out.put(program);
  out.put(" [-c] trc_dmp_files\n");
  out.put(kUsageTail);
}

OptionsOutcome read_options(common::Output& out, std::span<const std::string> args, Settings& settings,
                            std::vector<std::string>& files) {
  for (const std::string& arg : args) {
    // An empty argument counts as a file name, which also keeps front() off an empty string. A
    // lone "-" is an option without letters and changes nothing.
    if (arg.empty() || arg.front() != '-') {
      files.push_back(arg);
    } else if (!apply_option_argument(out, std::string_view(arg).substr(1), settings)) {
      out.put(kPowerOnValueError);
      return OptionsOutcome::power_on_value_missing;
    }
  }
  return OptionsOutcome::go_on;
}

}  // namespace ringview
