// The run settings, fixed by the command line before any input is read.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "common/output.hpp"
#include "common/program.hpp"
#include "loopdiag/model.hpp"

namespace loopdiag {

inline constexpr std::int32_t kAll = 2;  // selector value that reports every CTL, path or loop
inline constexpr std::uint32_t kDefaultAreaOffset = 0x46180;

enum OutputType : std::int32_t { analysis = 0, full_listing = 1, current_listing = 2 };
enum OutputLevel : std::int32_t { isolation_result = 0, weighting_table = 1 };

struct Settings {
  std::int32_t ctl_selector = kAll;
  std::int32_t path_selector = kAll;
  std::int32_t loop_selector = kAll;
  std::int32_t output_type = analysis;
  std::int32_t output_level = isolation_result;
  // Byte of the file where the area starts; empty when the typed value is negative or too
  // large for a 32-bit offset, so that the read fails instead of landing somewhere else.
  std::optional<std::uint32_t> area_offset = kDefaultAreaOffset;
  // --json: one JSON document with the counters, the scores and the suspects of the selected
  // combinations, whatever the output type and level.
  bool json = false;
};

struct ParsedOptions {
  Settings settings;
  bool usage_wanted = false;  // -h, an unknown letter or a lone "-": usage text and status 1
};

// Reads the options left to right (args[0] is the program name); out-of-range values are
// reported on err and replaced by their fallback. Stops at the first option that asks for the
// usage text.
ParsedOptions parse_options(const common::Arguments& args, const Model& model, common::Output& err);

void print_usage(common::Output& err, const Model& model, std::string_view program_name);

}  // namespace loopdiag
