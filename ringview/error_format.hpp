// Filling a catalogue text with its arguments, without handing the text to printf: a text can
// only take the conversions listed here, and a conversion left without an argument prints as
// it stands instead of reading a value that was never passed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "common/output.hpp"
#include "ringview/error_arguments.hpp"

namespace ringview {

enum class ConversionKind : std::uint8_t {
  upper_hex,   // %X
  lower_hex,   // %x
  upper_hex2,  // %02X
  decimal,     // %d
  decimal2,    // %02d
  character,   // %c
};

struct Conversion {
  ConversionKind kind;
  std::size_t length;  // characters of the text it takes, "%" included
};

// The conversion that begins at text[at], or nothing when no catalogue conversion does.
std::optional<Conversion> conversion_at(std::string_view text, std::size_t at);

// How many conversions the text holds.
std::size_t count_conversions(std::string_view text);

// The text with its conversions filled, in order, from the arguments.
void format_catalogue_text(common::Output& out, std::string_view text, const Arguments& arguments);

}  // namespace ringview
