// Texts the report writers share: UTF-8 made safe, HTML escapes, times and command lines.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace triage {

// Valid UTF-8 with &, <, >, " and ' escaped, for HTML text and attribute values.
std::string html_escaped(std::string_view text);

// The text without the blanks that pad it on the right: a trace kind's label.
std::string_view without_trailing_blanks(std::string_view text);

// A message text laid out in columns for a fixed-width screen, with its runs of blanks closed up.
std::string closed_up(std::string_view text);

// A time within a power-on cycle, "1:00:03.250" (hours, minutes, seconds and milliseconds).
std::string clock_text(std::uint64_t ms);

// Seconds with one decimal, "0.4 s".
std::string seconds_text(double seconds);

// The step number as the report folders name it, "03".
std::string step_number(int number);

// A command line that a shell reads back as the same words: plain words as they are, others
// in single quotes.
std::string shell_words(const std::vector<std::string>& words);

// The words one after the other with separator between them: "CTL0 and CTL1".
std::string joined(const std::vector<std::string>& words, std::string_view separator);

// "CTL0", or "CTL?" when the controller is not known.
std::string controller_label(int controller);

}  // namespace triage
