// Which values fill the conversions of an error message, chosen by the message code or by the
// conversions its text holds.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace ringview {

// Where one argument comes from: the two parameter bytes of the entry, fixed values, or
// characters derived from the parameters.
enum class Source : std::uint8_t {
  p1,
  p2,
  star,  // the character "*"
  zero,
  s,     // "*" when p1 is 2, else d1
  d1,    // '0' + p1
  d2,    // '0' + p2
  t10,   // '0' + p1 / 10, "*" when p1 is 0xFF
  t1,    // '0' + p1 % 10, "*" when p1 is 0xFF
  l0,    // part letters for p1 = 0..7, "*" beyond
  l8,
  l16,
  l24,
  l32,
};

inline constexpr std::size_t kMaxArguments = 5;

struct ArgumentPattern {
  std::size_t count;
  std::array<Source, kMaxArguments> sources;
};

struct Arguments {
  std::size_t count = 0;
  std::array<std::uint32_t, kMaxArguments> values{};
};

// Each "%c" of the text counts 10, every other "%" counts 1.
int placeholder_weight(std::string_view text);

// The pattern that fills the text of message code `code`: the code's own when it is one of the
// special codes, else the one of the text's placeholder weight. Null when the text is printed
// as it stands.
const ArgumentPattern* choose_pattern(std::uint16_t code, std::string_view text);

Arguments fill_arguments(const ArgumentPattern& pattern, std::uint8_t p1, std::uint8_t p2);

}  // namespace ringview
