// The message texts of the early error trace, by message kind and number.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace ringweave {

inline constexpr std::uint32_t kErrorKinds = 4;      // kinds 1 to 4
inline constexpr std::uint32_t kErrorNumbers = 216;  // numbers 0x00 to 0xD7 of each kind

// The text of message kind 1..4 and number 0..215, empty where the controller has no message
// and for any kind or number outside the catalogue.
std::string_view early_error_text(std::uint32_t kind, std::uint32_t number);

}  // namespace ringweave
