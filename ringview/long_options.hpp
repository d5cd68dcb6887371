// The suite's long options as ringview takes them: out of the command line before its option
// letters are read, which then read the rest as they always have.
#pragma once

#include <optional>
#include <string>

#include "common/encoding.hpp"
#include "common/program.hpp"
#include "ringview/settings.hpp"

namespace ringview {

struct LongOptions {
  bool json = false;                                     // --json: JSON Lines instead of the listing
  common::Encoding encoding = common::default_encoding();  // --encoding, else DUMPSUITE_ENCODING
};

// A long option whose value ringview cannot use.
struct LongOptionError {
  std::string option;   // as typed
  std::string problem;  // what is wrong with it
};

// Takes --json, --encoding, --kind, --from and --to out of args (args[0] stays); --kind, --from
// and --to go into settings. A later option replaces an earlier one. Returns the first option
// that cannot be used; the others still apply, so that where to report it is known.
std::optional<LongOptionError> take_long_options(common::Arguments& args, LongOptions& options, Settings& settings);

}  // namespace ringview
