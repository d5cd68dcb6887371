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

void print_usage(common::Output& out) {
  out.put("dumpcarve -[wfz]\n");
  out.put("    w:WEB OUTPUT DMP\n");
  out.put("    f:FD OUTPUT DMP\n");
  out.put("    z:AUTO DMP OUTPUT DMP\n");
}

Step scan_options(Run& run, const std::vector<std::string>& args) {
  if (args.empty()) {
    print_usage(run.out);
    return Step::end_run;
  }
  std::size_t i = 0;
  while (i < args.size()) {
    const OptionWord* row = find_option(args[i]);
    if (row == nullptr) {
      print_usage(run.out);
      return Step::end_run;
    }
    switch (row->option) {
      case Option::web:
        run.mode = Mode::web;
        // A leading -w makes the scan resume at the third argument, passing over the second.
        i = (i == 0) ? 2 : i + 1;
        continue;
      case Option::fd:
        run.mode = Mode::fd;
        break;
      case Option::automatic:
        run.automatic = true;
        run.mode = Mode::fd;
        if (split_automatic_dumps(run.out) == Step::end_run) return Step::end_run;
        break;
    }
    ++i;
  }
  return Step::go_on;
}

}  // namespace dumpcarve
