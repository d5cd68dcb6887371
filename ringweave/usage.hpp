// The texts that open every run, answer a run without arguments and answer --help.
#pragma once

#include <string_view>

namespace ringweave {

extern const std::string_view kBanner;
// The usage text, nine lines.
extern const std::string_view kUsage;
// The usage text and the suite's own options.
extern const std::string_view kHelp;

}  // namespace ringweave
