/*
 * Turns the option words into settings on the Run by table lookup, so a later mode word overrides
 * an earlier one. The automatic split runs inside the scan, not after it: a wrong word behind -z
 * still ends the run, but with the split already done.
 */
#include "dumpcarve/options.hpp"

#include <array>
#include <string_view>

#include "dumpcarve/auto_split.hpp"

namespace dumpcarve {

namespace {

enum class Option { web, fd, automatic };

struct OptionWord {
  std::string_view word;
  Option option;
};

// The words are compared whole and case-sensitively.
constexpr std::array option_words = {
    OptionWord{"-w", Option::web},       OptionWord{"-W", Option::web},
    OptionWord{"-f", Option::fd},        OptionWord{"-F", Option::fd},
    OptionWord{"-z", Option::automatic}, OptionWord{"-Z", Option::automatic},
};

const OptionWord* find_option(std::string_view word) {
  for (const OptionWord& row : option_words) {
    if (row.word == word) return &row;
  }
  return nullptr;
}

}  // namespace

Step scan_options(Run& run, std::span<const std::string> options) {
  if (options.empty()) {
    run.out.put(kUsage);
    return Step::end_run;
  }
  std::size_t i = 0;
  while (i < options.size()) {
    const OptionWord* row = find_option(options[i]);
    if (row == nullptr) {
      run.out.put(kUsage);
      return Step::end_run;
    }
    switch (row->option) {
      case Option::web:
        run.mode = Mode::web;
        // A leading -w makes the scan resume at the third argument, passing over the second.
        i = (i == 0) ? 2 : i + 1;
        // Skips the ++i below because i has already moved. With -w alone i becomes 2, past the one
        // word there is, and the loop ends.
        continue;
      case Option::fd:
        run.mode = Mode::fd;
        break;
      case Option::automatic:
        run.automatic = true;
        run.mode = Mode::fd;
        if (split_automatic_dumps(run) == Step::end_run) return Step::end_run;
        break;
    }
    ++i;
  }
  return Step::go_on;
}

}  // namespace dumpcarve
