// The option scan of dumpcarve.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "dumpcarve/run_settings.hpp"

namespace dumpcarve {

// The usage text, then the suite's own options: --help prints it all.
inline constexpr std::string_view kHelp =
    "dumpcarve -[wfz]\n"
    "    w:WEB OUTPUT DMP\n"
    "    f:FD OUTPUT DMP\n"
    "    z:AUTO DMP OUTPUT DMP\n"
    "    --help     show this text\n"
    "    --version  show the version\n";

// What no argument or an unknown word prints: the usage lines alone.
inline constexpr std::string_view kUsage = kHelp.substr(0, kHelp.find("    --help"));

// Scans the option words left to right, running the automatic trace split where -z stands.
// Ends the run after the usage text or when the split finds no source.
Step scan_options(Run& run, std::span<const std::string> options);

}  // namespace dumpcarve
