#include "ringweave/error_fill.hpp"

namespace ringweave {
namespace {

std::uint8_t fill_value(Fill fill, std::uint8_t a, std::uint8_t b) {
  const bool unset = a == 0xFF;  // the controller's "no value"
  switch (fill) {
    case Fill::a: return a;
    case Fill::b: return b;
    // A = 23 gives '2' here and '3' for units, as character codes rather than numbers.
    case Fill::tens: return unset ? '*' : static_cast<std::uint8_t>('0' + a / 10);
    case Fill::units: return unset ? '*' : static_cast<std::uint8_t>('0' + a % 10);
  }
  return 0;
}

void put_upper_hex(common::Output& out, std::uint8_t v, bool two_digits) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  // 0x0A prints as "A", or as "0A" when two digits are asked for.
  if (two_digits || v >= 0x10) out.put(kDigits[v >> 4]);
  out.put(kDigits[v & 0xF]);
}

void put_value(common::Output& out, ConversionKind kind, std::uint8_t v, bool two_digit_hex) {
  switch (kind) {
    case ConversionKind::hex2: put_upper_hex(out, v, true); break;
    case ConversionKind::hex: put_upper_hex(out, v, two_digit_hex); break;
    // A character is the byte itself, whatever it is, as the controller prints it.
    case ConversionKind::character: out.put(static_cast<char>(v)); break;
    case ConversionKind::decimal2:
      if (v < 10) out.put('0');
      out.dec(v);
      break;
  }
}

}  // namespace

void print_filled_text(common::Output& out, std::string_view text, std::uint8_t a, std::uint8_t b) {
  const std::optional<FillPattern> pattern = fill_pattern_for(text);
  std::size_t next = 0;
  std::size_t literal_from = 0;
  // From one "%" to the next; the characters between them are the text's own.
  for (std::size_t i = text.find('%'); i != std::string_view::npos; i = text.find('%', i)) {
    const std::optional<ConversionSpelling> c = conversion_at(text, i);
    // A conversion without a value stays part of the literal text; the catalogue holds none.
    if (!c || !pattern || next >= pattern->count) {
      i += c ? c->spelling.size() : 1;
      continue;
    }
    out.put(text.substr(literal_from, i - literal_from));
    put_value(out, c->kind, fill_value(pattern->fills[next++], a, b), pattern->two_digit_hex);
    i += c->spelling.size();
    literal_from = i;
  }
  out.put(text.substr(literal_from));
}

}  // namespace ringweave
