/*
 * Checks the whole message catalogue in two passes. The first walks the slots by kind and number
 * and holds each non-empty text to a fixed column layout, measured after its conversions are
 * replaced by placeholders of their usual width. The second goes the other way, from the 16-bit
 * codes: it finds the slot, chooses the argument pattern, fills the text and looks for conversions
 * left over in the result. A new or edited catalogue text has to satisfy both.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>

#include "common/output.hpp"
#include "ringview/error_arguments.hpp"
#include "ringview/error_catalogue.hpp"
#include "ringview/error_format.hpp"

namespace {

using ringview::err_catalogue;

// The text as the engineer sees it when every conversion takes its usual width: one character,
// two for "%02X" and "%02d".
std::string nominal(std::string_view text) {
  // For example, "LU-%02d" becomes "LU-NN". Skipping by the conversion's length keeps its own
  // characters out of the result, and a % that begins no known conversion is copied as it stands.
  std::string shown;
  for (std::size_t i = 0; i < text.size();) {
    const std::optional<ringview::Conversion> c = ringview::conversion_at(text, i);
    if (!c) {
      shown += text[i++];
      continue;
    }
    const bool two = c->kind == ringview::ConversionKind::upper_hex2 || c->kind == ringview::ConversionKind::decimal2;
    shown += two ? "NN" : "n";
    i += c->length;
  }
  return shown;
}

// Codes the decoder looks up in the catalogue (the others print the kind and number).
bool looked_up(std::uint16_t code) {
  // The top four bits are ignored, so 0x5101 and 0x0101 are both kind 1, number 1. These limits
  // repeat the decoder's and must change with them.
  const unsigned kind = (code >> 8) & 0xF;
  const unsigned number = code & 0xFF;
  if (code == 0xFFFF || kind == 0 || kind > 6 || number > 221) return false;
  return !(kind == 1 && (number == 0 || number == 20));
}

// Padded to six characters, because they are compared with a fixed-width column.
constexpr std::string_view kParts[] = {"CTL   ", "MANUAL", "2CTL  ", "HDU   ", "ENC   ",
                                       "CACHE ", "SYSPM ", "BAT   ", "DEBUG "};
// Indexed by kind - 1; kinds 3 and 5 share a letter.
constexpr std::string_view kKindPrefixes[] = {"I", "W", "H", "R", "H", "HJ"};

}  // namespace

TEST(ErrorCatalogue, EveryTextKeepsTheFixedLayout) {
  for (std::size_t kind = 1; kind <= ringview::kMessageKinds; ++kind) {
    for (std::size_t number = 1; number <= ringview::kSlotsPerKind; ++number) {
      const std::string_view text = err_catalogue[ringview::catalogue_slot(kind, number)];
      if (text.empty()) continue;
      const std::string shown = nominal(text);
      SCOPED_TRACE(std::to_string(kind) + "/" + std::to_string(number) + ": " + shown);
      // The columns add up to 57: code 0 to 5, blank 6, description 7 to 45, colon 46, part 47 to
      // 52, and a four-character ending.
      EXPECT_EQ(shown.size(), 57u);
      EXPECT_TRUE(shown.starts_with(kKindPrefixes[kind - 1]));
      EXPECT_EQ(shown.substr(0, 6).find(' '), std::string::npos) << "message code of six characters";
      EXPECT_EQ(shown[6], ' ');
      EXPECT_NE(shown[7], ' ') << "a description follows the code";
      EXPECT_EQ(static_cast<std::size_t>(std::count(text.begin(), text.end(), '%')), ringview::count_conversions(text))
          << "every % begins a conversion";
      // A failed length check does not stop the test, so the size is tested again before position
      // 46 is read.
      if (shown.size() >= 57 && shown[46] == ':') {
        EXPECT_NE(std::find(std::begin(kParts), std::end(kParts), shown.substr(47, 6)), std::end(kParts));
        EXPECT_TRUE(shown.ends_with("/DMP") || shown.ends_with("/TRC"));
      } else {
        EXPECT_EQ(kind, 1u) << "only information texts go without the part column";
        EXPECT_EQ(shown.find(':'), std::string::npos);
      }
    }
  }
}

TEST(ErrorCatalogue, EveryCodeFillsEveryConversionOfItsText) {
  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  {
    // The inner block ends the life of out before the file is read back, so no output it may still
    // hold can escape the check.
    common::Output out(fileno(file));
    // The counter is wider than the code: a 16-bit one would wrap to 0 after 0xFFFF and the loop
    // would not end.
    for (std::uint32_t code = 0; code <= 0xFFFF; ++code) {
      if (!looked_up(static_cast<std::uint16_t>(code))) continue;
      const std::size_t slot = ringview::catalogue_slot((code >> 8) & 0xF, code & 0xFF);
      const std::string_view text = err_catalogue[slot];
      const ringview::ArgumentPattern* pattern = ringview::choose_pattern(static_cast<std::uint16_t>(code), text);
      if (text.empty()) continue;
      if (pattern == nullptr) {
        EXPECT_EQ(text.find('%'), std::string_view::npos) << std::hex << code << " prints its conversions unfilled";
        continue;
      }
      EXPECT_EQ(ringview::count_conversions(text), pattern->count) << std::hex << code << ": " << text;
      // 'A' and 'B' are not percent signs, so passing them through %c cannot look like an unfilled
      // conversion.
      ringview::format_catalogue_text(out, text, ringview::fill_arguments(*pattern, 'A', 'B'));
      out.put('\n');
    }
  }
  std::rewind(file);
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, file) != nullptr) {
    EXPECT_EQ(std::string_view(buffer).find('%'), std::string_view::npos) << buffer;
  }
  std::fclose(file);
}
