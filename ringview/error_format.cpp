#include "ringview/error_format.hpp"

#include <iterator>

namespace ringview {
namespace {

struct ConversionSpelling {
  std::string_view spelling;
  ConversionKind kind;
};

constexpr ConversionSpelling kConversions[] = {
    {"%X", ConversionKind::upper_hex},    {"%x", ConversionKind::lower_hex},
    {"%02X", ConversionKind::upper_hex2}, {"%d", ConversionKind::decimal},
    {"%02d", ConversionKind::decimal2},   {"%c", ConversionKind::character},
};

// v in hexadecimal with at least `width` digits, zero-padded like "%0*X" / "%0*x".
void put_hex(common::Output& out, std::uint32_t v, int width, bool upper) {
  const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
  char text[8];
  int at = sizeof text;
  do {
    text[--at] = digits[v & 0xF];
    v >>= 4;
  } while (v != 0);
  while (static_cast<int>(sizeof text) - at < width) text[--at] = '0';
  out.put(std::string_view(text + at, sizeof text - static_cast<std::size_t>(at)));
}

void put_decimal2(common::Output& out, std::uint32_t v) {
  if (v < 10) out.put('0');
  out.dec(v);
}

void put_value(common::Output& out, ConversionKind kind, std::uint32_t v) {
  switch (kind) {
    case ConversionKind::upper_hex: put_hex(out, v, 1, true); break;
    case ConversionKind::lower_hex: put_hex(out, v, 1, false); break;
    case ConversionKind::upper_hex2: put_hex(out, v, 2, true); break;
    case ConversionKind::decimal: out.dec(v); break;
    case ConversionKind::decimal2: put_decimal2(out, v); break;
    // As printf does, a character is the low byte of its value.
    case ConversionKind::character: out.put(static_cast<char>(v & 0xFF)); break;
  }
}

}  // namespace

std::optional<Conversion> conversion_at(std::string_view text, std::size_t at) {
  const std::string_view rest = text.substr(at < text.size() ? at : text.size());
  for (const ConversionSpelling& c : kConversions) {
    if (rest.starts_with(c.spelling)) return Conversion{c.kind, c.spelling.size()};
  }
  return std::nullopt;
}

std::size_t count_conversions(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size();) {
    const std::optional<Conversion> c = conversion_at(text, i);
    count += c ? 1 : 0;
    i += c ? c->length : 1;
  }
  return count;
}

void format_catalogue_text(common::Output& out, std::string_view text, const Arguments& arguments) {
  std::size_t next_argument = 0;
  std::size_t literal_from = 0;
  // From one "%" to the next; the characters between them are the text's own.
  for (std::size_t i = text.find('%'); i != std::string_view::npos; i = text.find('%', i)) {
    const std::optional<Conversion> c = conversion_at(text, i);
    if (!c || next_argument >= arguments.count) {
      i += c ? c->length : 1;
      continue;
    }
    out.put(text.substr(literal_from, i - literal_from));
    put_value(out, c->kind, arguments.values[next_argument++]);
    i += c->length;
    literal_from = i;
  }
  out.put(text.substr(literal_from));
}

}  // namespace ringview
