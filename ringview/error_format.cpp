#include "ringview/error_format.hpp"

namespace ringview {
namespace {

// v in hexadecimal with at least `width` digits, zero-padded like "%0*X" / "%0*x".
void put_hex(common::Output& out, std::uint32_t v, int width, bool upper) {
  const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
  // Eight digits hold any 32-bit value, and the width must not exceed 8 either. The digits are
  // filled from the end: 0x1F stores 'F', then '1'.
  char text[8];
  int at = sizeof text;
  // The body runs once even for 0, so zero prints as "0" and not as nothing.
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

// The catalogue's conversions are "%X", "%x", "%d", "%c", "%02X" and "%02d": the character
// after the "%" tells them apart, and after "%02" the one that follows.
std::optional<Conversion> conversion_at(std::string_view text, std::size_t at) {
  if (at >= text.size() || text.size() - at < 2 || text[at] != '%') return std::nullopt;
  switch (text[at + 1]) {
    case 'X': return Conversion{ConversionKind::upper_hex, 2};
    case 'x': return Conversion{ConversionKind::lower_hex, 2};
    case 'd': return Conversion{ConversionKind::decimal, 2};
    case 'c': return Conversion{ConversionKind::character, 2};
    case '0':
      if (text.size() - at < 4 || text[at + 2] != '2') return std::nullopt;
      if (text[at + 3] == 'X') return Conversion{ConversionKind::upper_hex2, 4};
      if (text[at + 3] == 'd') return Conversion{ConversionKind::decimal2, 4};
      return std::nullopt;
    default: return std::nullopt;
  }
}

std::size_t count_conversions(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size();) {
    const std::optional<Conversion> c = conversion_at(text, i);
    count += c ? 1 : 0;
    // A percent sign that begins no known spelling, as in "%5d", is stepped over as ordinary text.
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
