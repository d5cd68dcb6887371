/*
 * Builds the notices for skipped names: both public functions supply only the reason, and one
 * shared helper joins it to the rest and hands the line to common::file_message.
 */
#include "packjoin/pass_over.hpp"

#include <iterator>
#include <string>

#include "common/program.hpp"

namespace packjoin {

namespace {

// In the order of Why.
constexpr std::string_view kWhyTexts[] = {
    "not a regular file",
    "linked to another file",
    "something of that name is in the way",
    "cannot be put in place",
    "an archive of this run has that name",
    "cannot be opened",
    "no private folder can be made in the target folder",
    "the archiver was stopped",
    "it is the joined file",
};
// Catches a missing or surplus text at compile time, but not two texts in the wrong order. A
// reason added after joined_file has to take its place in this check.
static_assert(std::size(kWhyTexts) == static_cast<std::size_t>(Why::joined_file) + 1);

void pass_over_because(common::Output& out, std::string_view name, std::string_view what, std::string_view why) {
  std::string text(what);
  text += ": ";
  text += why;
  common::file_message(out, name, text);
}

}  // namespace

void pass_over(common::Output& out, std::string_view name, std::string_view what, Why why) {
  // The enumerators count from 0, so their value is the index of their text.
  pass_over_because(out, name, what, kWhyTexts[static_cast<int>(why)]);
}

void pass_over_case_twin(common::Output& out, std::string_view name, std::string_view what, std::string_view taken) {
  pass_over_because(out, name, what, "differs only in letter case from " + std::string(taken));
}

}  // namespace packjoin
