// Measuring and cutting the texts the pictures place.
#include <algorithm>
#include <cstdio>
#include <string_view>

#include "common/utf8.hpp"
#include "triage/svg_pictures.hpp"
#include "triage/text_format.hpp"

namespace triage {

namespace {

// The code point at the start of valid UTF-8 text and its length in bytes.
char32_t next_code_point(std::string_view text, std::size_t& length) {
  const auto b = [&](std::size_t i) { return static_cast<char32_t>(static_cast<unsigned char>(text[i])); };
  if (b(0) < 0x80) {
    length = 1;
    return b(0);
  }
  if (b(0) < 0xE0 && text.size() >= 2) {
    length = 2;
    return ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
  }
  if (b(0) < 0xF0 && text.size() >= 3) {
    length = 3;
    return ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
  }
  length = std::min<std::size_t>(4, text.size());
  return 0xFFFD;
}

// Widths in em, on the wide side of the fonts a browser picks for these scripts.
double em_width(char32_t c) {
  if (c < 0x80) return c == ' ' ? 0.36 : 0.68;
  if (c >= 0xFF61 && c <= 0xFF9F) return 0.62;  // half-width katakana
  return 1.05;
}

}  // namespace

double text_width(std::string_view text, double font_size) {
  const std::string valid = common::repaired_utf8(text);
  std::string_view rest(valid);
  double width = 0;
  while (!rest.empty()) {
    std::size_t length = 1;
    width += em_width(next_code_point(rest, length));
    rest.remove_prefix(length);
  }
  return width * font_size;
}

std::string fitted_text(std::string_view text, double width, double font_size) {
  const std::string valid = common::repaired_utf8(text);
  if (text_width(valid, font_size) <= width) return valid;
  const double room = width - em_width(0x2026) * font_size;
  std::string_view rest(valid);
  std::string out;
  double used = 0;
  while (!rest.empty()) {
    std::size_t length = 1;
    const double w = em_width(next_code_point(rest, length)) * font_size;
    if (used + w > room) break;
    used += w;
    out.append(rest.substr(0, length));
    rest.remove_prefix(length);
  }
  return out + "\xE2\x80\xA6";
}

std::string coordinate(double value) {
  char text[32];
  const int written = std::snprintf(text, sizeof text, "%.1f", value);
  std::string_view out(text, written < 0 ? 0 : std::min<std::size_t>(written, sizeof text - 1));
  if (out.size() > 2 && out.ends_with(".0")) out.remove_suffix(2);
  if (out == "-0") return "0";
  return std::string(out);
}

}  // namespace triage
