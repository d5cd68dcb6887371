// The catalogue of the messages that the controller records in its error trace.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace ringview {

inline constexpr std::size_t kMessageKinds = 6;
inline constexpr std::size_t kSlotsPerKind = 222;

// One format text per (kind, number); an empty text where the controller defines no message.
using ErrorCatalogue = std::array<std::string_view, kMessageKinds * kSlotsPerKind>;

extern const ErrorCatalogue err_catalogue;

// The slot of message kind 1..6 and number 0..222. Number 0 falls on the last slot of the kind
// before, which is how the controller reaches its 222nd message of a kind.
constexpr std::size_t catalogue_slot(std::size_t kind, std::size_t number) {
  return kSlotsPerKind * (kind - 1) + number - 1;
}

}  // namespace ringview
