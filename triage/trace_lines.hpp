// Reading the decoded body lines of error and obstacle entries, as both trace analysers print
// them, back into the parts a triage counts.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace triage {

// An error entry's message: "   [[ RA1000 Loop error    :ENC   /DMP ]]" gives the code
// "RA1000" and the text between the brackets without its outer blanks. A text that opens with
// no code ("kind:1 num:20", the version entry) is its own code.
struct Message {
  std::string code;
  std::string text;
};
std::optional<Message> read_message(std::span<const std::string> lines);

// An obstacle entry's line "  !! ...[JCB:0x...]:detector:failed part:detail(xx)": the three
// names, the detail without its drives, and the drives named ("CDEV:2,RDEV:1", or with " IN" or
// " OUT" where drives came or went).
struct Obstacle {
  std::string detector;
  std::string failed_part;
  std::string detail;
  std::vector<std::string> drives;
};
std::optional<Obstacle> read_obstacle(std::span<const std::string> lines);

// How severe a message is by the letter that opens its code: H and R hardware errors, W
// warnings, I (and anything else) information.
enum class MessageClass { information, warning, error };
MessageClass message_class(std::string_view code);

}  // namespace triage
