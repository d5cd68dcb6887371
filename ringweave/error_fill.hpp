// Filling an error message text with the two parameter bytes of its entry.
//
// The texts are never handed to printf: each conversion they hold is one of four known
// spellings, and the values that fill them are chosen by the text's placeholder weight, so a
// text can only print the values its pattern supplies.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "common/output.hpp"

namespace ringweave {

enum class ConversionKind : std::uint8_t { hex2, hex, character, decimal2 };

struct ConversionSpelling {
  std::string_view spelling;
  ConversionKind kind;
};

// Every conversion a catalogue text may hold.
inline constexpr ConversionSpelling kHex2Conversion{"%02X", ConversionKind::hex2};
inline constexpr ConversionSpelling kHexConversion{"%X", ConversionKind::hex};
inline constexpr ConversionSpelling kCharacterConversion{"%c", ConversionKind::character};
inline constexpr ConversionSpelling kDecimal2Conversion{"%02d", ConversionKind::decimal2};

// The conversion that begins at text[at], if one of the known spellings does: the character
// after the "%" tells them apart, and after "%02" the one that follows.
constexpr std::optional<ConversionSpelling> conversion_at(std::string_view text, std::size_t at) {
  const std::string_view rest = text.substr(at);
  if (rest.size() < 2 || rest[0] != '%') return std::nullopt;
  switch (rest[1]) {
    case 'X': return kHexConversion;
    case 'c': return kCharacterConversion;
    case '0':
      if (rest.size() < 4 || rest[2] != '2') return std::nullopt;
      if (rest[3] == 'X') return kHex2Conversion;
      if (rest[3] == 'd') return kDecimal2Conversion;
      return std::nullopt;
    default: return std::nullopt;
  }
}

constexpr std::size_t count_conversions(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size();) {
    const std::optional<ConversionSpelling> c = conversion_at(text, i);
    count += c ? 1 : 0;
    i += c ? c->spelling.size() : 1;
  }
  return count;
}

// A "%" followed by "c" counts 10, any other "%" counts 1.
constexpr int placeholder_weight(std::string_view text) {
  int weight = 0;
  // From one "%" to the next: a text holds a few of them among some sixty characters.
  for (std::size_t i = text.find('%'); i != std::string_view::npos; i = text.find('%', i + 1)) {
    weight += (i + 1 < text.size() && text[i + 1] == 'c') ? 10 : 1;
  }
  return weight;
}

// Where one filled value comes from.
enum class Fill : std::uint8_t {
  a,      // parameter A
  b,      // parameter B
  tens,   // the character '0' + A / 10, "*" when A is 0xFF
  units,  // the character '0' + A % 10, "*" when A is 0xFF
};

inline constexpr std::size_t kMaxFills = 4;

struct FillPattern {
  int weight;
  std::size_t count;
  std::array<Fill, kMaxFills> fills;
  bool two_digit_hex;  // every hexadecimal conversion prints two digits
};

// The values of every weight a catalogue text has, one value per conversion in text order.
// Weight 22 is the controller's own order, applied to the conversions as they stand (so its
// second "%X" shows the code of a digit character, 2A for "*"); the other weights use A and B
// where a number stands and the decimal digits of A where a character does.
inline constexpr FillPattern kFillPatterns[] = {
    {1, 1, {Fill::a}, false},
    {2, 2, {Fill::a, Fill::a}, true},
    {4, 4, {Fill::a, Fill::b, Fill::a, Fill::b}, false},
    {13, 4, {Fill::a, Fill::b, Fill::units, Fill::b}, false},
    {20, 2, {Fill::tens, Fill::units}, false},
    {22, 4, {Fill::a, Fill::a, Fill::tens, Fill::units}, false},
    {40, 4, {Fill::tens, Fill::units, Fill::tens, Fill::units}, false},
};

// The pattern of the text's weight; none for a text printed as it stands.
constexpr std::optional<FillPattern> fill_pattern_for(std::string_view text) {
  const int weight = placeholder_weight(text);
  for (const FillPattern& pattern : kFillPatterns) {
    if (pattern.weight == weight) return pattern;
  }
  return std::nullopt;
}

// True when every "%" of the text begins a known conversion, every conversion gets a value and
// every value a conversion.
constexpr bool fills_exactly(std::string_view text) {
  std::size_t percents = 0;
  for (char c : text) percents += c == '%' ? 1 : 0;
  const std::size_t conversions = count_conversions(text);
  const std::optional<FillPattern> pattern = fill_pattern_for(text);
  return percents == conversions && (pattern ? pattern->count == conversions : conversions == 0);
}

// The text with its conversions filled from parameters a and b.
void print_filled_text(common::Output& out, std::string_view text, std::uint8_t a, std::uint8_t b);

}  // namespace ringweave
