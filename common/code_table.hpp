// Tables of (code, text) rows and the two printers that name a value from them.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "common/output.hpp"

namespace common {

struct CodeName {
  // The length is taken when the table is compiled: a decoder prints these texts for most
  // entries, and would otherwise measure each one every time.
  constexpr CodeName(std::uint32_t code, const char* text)
      : code(code), text(text), size(static_cast<std::uint32_t>(std::char_traits<char>::length(text))) {}

  std::uint32_t code;
  const char* text;
  std::uint32_t size;  // of text

  std::string_view view() const { return {text, size}; }
};

using CodeTable = std::span<const CodeName>;

// The prefix (when not null), then the text of the first row whose code equals value,
// or the value as "%08x" when no row does.
void print_code_name(Output& out, const char* prefix, std::uint32_t value, CodeTable table);

// The prefix (when not null), then the texts of all rows, in row order, whose non-zero code
// has all its bits set in value, joined by ":"; the value as "%08x" when no row matched.
void print_bit_names(Output& out, const char* prefix, std::uint32_t value, CodeTable table);

// The text of the first row whose code equals value, or null.
const char* find_code_name(std::uint32_t value, CodeTable table);

}  // namespace common
