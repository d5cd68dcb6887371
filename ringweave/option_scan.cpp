/*
 * Applies the options to the run settings in argument order and creates report files on the way.
 * scan_options picks a handler by the letter after the dash and hands it an OptionScan that refers
 * to the caller's own arguments, settings and reports. The handler returns kContinue or the exit
 * status that ends the scan. Arguments without a leading dash are left as they are.
 */
#include "ringweave/option_scan.hpp"

#include <array>

#include "common/auto_number.hpp"
#include "ringweave/trace_kinds.hpp"

namespace ringweave {

namespace {

// Negative, so it cannot be mistaken for the exit statuses 0 and 1 that the handlers return.
constexpr int kContinue = -1;

// Built anew for each option; it holds references, so changes made through it reach the caller.
struct OptionScan {
  std::vector<std::string>& args;
  std::size_t at;  // the option being applied
  RunSettings& settings;
  Console& console;
  const common::Folder& folder;
  ReportFiles& reports;
};

// A count too large for 32 bits is read as the largest, as an unsigned 32-bit reader would.
std::uint32_t read_count(std::string_view text) {
  constexpr std::uint64_t kLargest = 0xFFFFFFFF;
  const std::uint64_t value = common::parse_auto_base(text).value;
  // Capped before the cast, which would otherwise turn 4294967297 into 1.
  return static_cast<std::uint32_t>(value > kLargest ? kLargest : value);
}

int hex_option(OptionScan& scan) {
  scan.settings.hex_flag = true;
  return kContinue;
}

int no_head_option(OptionScan& scan) {
  scan.settings.no_head = true;
  return kContinue;
}

int second_generation_option(OptionScan& scan) {
  const std::string& arg = scan.args[scan.at];
  // Accepts -qz220 with either letter in either case. The size is tested first, which keeps the
  // indexing in range; a wrong form is reported and the scan goes on.
  const bool exact = arg.size() == 6 && (arg[2] == 'z' || arg[2] == 'Z') && arg.compare(3, 3, "220") == 0;
  if (exact) {
    scan.settings.second_generation = true;
  } else {
    scan.console.message("Invalid option --" + arg.substr(1) + "\n");
  }
  return kContinue;
}

// -pN, -pN1-N2, -pN1-, -p-N2, and -p- for the merge by time alone.
int power_on_option(OptionScan& scan) {
  RunSettings& settings = scan.settings;
  const std::string_view text = std::string_view(scan.args[scan.at]).substr(2);
  if (text.empty()) {
    scan.console.message(
        "-p option error \n"
        "    -pn : n = power on count\n"
        "          n1-n2, n1-, -n2\n");
    return 0;
  }
  settings.filter = true;
  if (text == "-") {
    settings.time_only = true;
    return kContinue;
  }
  // Drops the lower bound of an earlier -p: after -p5, the option -p-9 selects 0 to 9 and not 5 to
  // 9.
  settings.from = 0;
  // For 3-7 this relies on the number ending at the dash: both bounds become 3, then the part
  // after the dash sets the upper one to 7. A plain 3 stays 3 to 3, and 3- runs up to the largest
  // count.
  if (text.front() != '-') settings.from = settings.to = read_count(text);
  const std::size_t dash = text.find('-');
  if (dash != std::string_view::npos) {
    settings.to = 0xFFFFFFFF;
    if (dash + 1 < text.size()) settings.to = read_count(text.substr(dash + 1));
  }
  return kContinue;
}

int open_report(OptionScan& scan, const std::string& name) {
  if (kind_from_file_name(name)) {
    // A report named like a trace file would be taken for one on the next run.
    scan.console.message("-o option error \n");
    return 0;
  }
  // Tested before create, so a name outside the folder leaves no file behind.
  if (!ReportFiles::lies_in(scan.folder, name)) {
    scan.console.file_message(name, "output file must lie in the working folder");
    return 1;
  }
  // Uses the encoding as the settings hold it when this option is reached.
  if (!scan.reports.create(scan.folder, name, scan.settings.encoding)) {
    scan.console.file_message(name, "File open error");
    return 1;
  }
  return kContinue;
}

// -oNAME, or -o with the name in the next argument, which is then no input.
int report_option(OptionScan& scan) {
  // The index of the argument that holds the name, either the option itself or the one after it.
  std::size_t holder = scan.at;
  std::string name = scan.args[scan.at].substr(2);
  if (name.empty()) {
    if (scan.at + 1 == scan.args.size()) {
      scan.console.message(
          "-o option error \n"
          "    -o output_file : output the result to specified \"output_file\".\n"
          "                     (output_file = output file name)\n");
      return 0;
    }
    // The next argument is taken whatever it looks like: in "-o -t" the name is "-t", and no_head
    // is not set.
    holder = scan.at + 1;
    name = scan.args[holder];
  }
  const int status = open_report(scan, name);
  // Emptied and not erased, so the positions stay valid for the loop in scan_options, which passes
  // over empty arguments.
  if (status == kContinue) scan.args[holder].clear();
  return status;
}

struct OptionRow {
  char letter;  // lower case
  int (*apply)(OptionScan& scan);
};

constexpr std::array<OptionRow, 5> kOptions = {{
    {'c', &hex_option},
    {'t', &no_head_option},
    {'q', &second_generation_option},
    {'o', &report_option},
    {'p', &power_on_option},
}};

int unknown_option(OptionScan& scan) {
  const std::string& arg = scan.args[scan.at];
  std::string text = "Invalid option --";
  // A lone dash has no letter to show, so the message then ends after the two dashes.
  if (arg.size() > 1) text += arg[1];
  scan.console.message(text + "\n");
  return kContinue;
}

}  // namespace

std::optional<int> scan_options(std::vector<std::string>& args, RunSettings& settings, Console& console,
                                const common::Folder& folder, ReportFiles& reports) {
  for (std::size_t at = 0; at < args.size(); ++at) {
    // The test for an empty argument has to come first, because front() needs at least one
    // character.
    if (args[at].empty() || args[at].front() != '-') continue;
    OptionScan scan{args, at, settings, console, folder, reports};
    // A lone dash becomes '\0', which no row holds, and so ends in unknown_option.
    char letter = args[at].size() > 1 ? args[at][1] : '\0';
    if (letter >= 'A' && letter <= 'Z') letter = static_cast<char>(letter - 'A' + 'a');
    int (*apply)(OptionScan&) = &unknown_option;
    for (const OptionRow& row : kOptions) {
      if (row.letter == letter) apply = row.apply;
    }
    const int status = apply(scan);
    // The first status other than kContinue ends the scan, and later options are not applied.
    if (status != kContinue) return status;
  }
  return std::nullopt;
}

}  // namespace ringweave
