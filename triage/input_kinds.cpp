/*
 * Gives the names and titles of input kinds and the names of generations by using the enum value
 * as an index into a constant table. The views returned point at string literals, so they stay
 * valid for the whole run.
 */
#include "triage/input_kinds.hpp"

#include <array>

namespace triage {

namespace {

struct KindText {
  std::string_view name;
  std::string_view title;
};

// By InputKind, in its order.
constexpr std::array<KindText, 13> kKindTexts = {{
    {"lha-archive", "LHA archive"},
    {"web-dump", "web dump"},
    {"fd-trace-block", "FD dump, trace block"},
    {"fd-giji-block", "FD dump, GIJI block"},
    {"fd-message-dump", "FD dump, message area"},
    {"auto-trace-dump", "automatic trace dump"},
    {"area-dump", "area dump"},
    {"backend-error-area", "back-end error area"},
    {"trace-area", "trace area"},
    {"hardware-status", "hardware-status area"},
    {"detach-area", "detach area"},
    {"message-listing", "message listing"},
    {"early-trace", "early trace"},
}};
// Fails the build when a kind is added before early_trace without a row here. It checks the count
// alone: two rows in the wrong order would pass.
static_assert(kKindTexts.size() == static_cast<std::size_t>(InputKind::early_trace) + 1);

// Indexed by the value of Generation, so the order must follow that enum.
constexpr std::array<std::string_view, 4> kGenerationNames = {"current", "first", "second", "unknown"};

}  // namespace

// The index is not checked, so kind must be one of the declared enumerators.
std::string_view kind_name(InputKind kind) { return kKindTexts[static_cast<std::size_t>(kind)].name; }
std::string_view kind_title(InputKind kind) { return kKindTexts[static_cast<std::size_t>(kind)].title; }
std::string_view generation_name(Generation generation) {
  return kGenerationNames[static_cast<std::size_t>(generation)];
}

}  // namespace triage
