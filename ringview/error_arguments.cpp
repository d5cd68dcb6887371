#include "ringview/error_arguments.hpp"

#include <algorithm>
#include <array>
#include <iterator>

namespace ringview {
namespace {

using S = Source;

// The names spell out the sources in argument order. The count must match the list: the unused
// places of the array are zero-filled, which reads as Source::p1, and only the count keeps
// fill_arguments away from them.
constexpr ArgumentPattern kP1{1, {S::p1}};
constexpr ArgumentPattern kP1P1{2, {S::p1, S::p1}};
constexpr ArgumentPattern kP1P2{2, {S::p1, S::p2}};
constexpr ArgumentPattern kP2P2{2, {S::p2, S::p2}};
constexpr ArgumentPattern kD1D2{2, {S::d1, S::d2}};
constexpr ArgumentPattern kP1StarStar{3, {S::p1, S::star, S::star}};
constexpr ArgumentPattern kP1P2P2{3, {S::p1, S::p2, S::p2}};
constexpr ArgumentPattern kP1L0L8{3, {S::p1, S::l0, S::l8}};
constexpr ArgumentPattern kD1D2D2{3, {S::d1, S::d2, S::d2}};
constexpr ArgumentPattern kP1P2P1P2{4, {S::p1, S::p2, S::p1, S::p2}};
constexpr ArgumentPattern kP2P1P2P1{4, {S::p2, S::p1, S::p2, S::p1}};
constexpr ArgumentPattern kP1ZeroSP2{4, {S::p1, S::zero, S::s, S::p2}};
constexpr ArgumentPattern kP1P2StarStar{4, {S::p1, S::p2, S::star, S::star}};
constexpr ArgumentPattern kP1L16L24L32{4, {S::p1, S::l16, S::l24, S::l32}};
constexpr ArgumentPattern kT10T1T10T1{4, {S::t10, S::t1, S::t10, S::t1}};
constexpr ArgumentPattern kP1P2StarP2Zero{5, {S::p1, S::p2, S::star, S::p2, S::zero}};

// Codes (class bits included) whose parameters the controller passes in an order of their own.
struct SpecialCodes {
  // Both ends belong to the range; a single code has first equal to last.
  std::uint16_t first;
  std::uint16_t last;
  const ArgumentPattern* pattern;
};

// Grouped by pattern and not sorted by code, so the search has to be linear. No two ranges
// overlap, which makes the row order irrelevant; if a new row overlapped another, the earlier of
// the two would win.
constexpr SpecialCodes kSpecialCodes[] = {
    {0x0120, 0x0120, &kP1StarStar},
    {0x0106, 0x0106, &kP2P2},
    {0x011E, 0x011E, &kP2P2},
    {0x013E, 0x013E, &kP2P2},
    {0x1203, 0x1203, &kP2P2},
    {0x1213, 0x1213, &kP1ZeroSP2},
    {0x0103, 0x0105, &kP2P1P2P1},
    {0x010C, 0x0111, &kP2P1P2P1},
    {0x0115, 0x0116, &kP2P1P2P1},
    {0x011F, 0x011F, &kP2P1P2P1},
    {0x0130, 0x013D, &kP2P1P2P1},
    {0x0142, 0x0143, &kP2P1P2P1},
    {0x014B, 0x014C, &kP2P1P2P1},
    {0x014E, 0x014E, &kP2P1P2P1},
    {0x0150, 0x0151, &kP2P1P2P1},
    {0x0202, 0x0202, &kP2P1P2P1},
    {0x0205, 0x0205, &kP2P1P2P1},
    {0x0209, 0x020B, &kP2P1P2P1},
    {0x0256, 0x0257, &kP2P1P2P1},
    {0x1261, 0x1261, &kP2P1P2P1},
    {0x1346, 0x1346, &kP2P1P2P1},
    {0x012A, 0x012A, &kP1P2P1P2},
    {0x0141, 0x0141, &kP1P2P1P2},
    {0x014D, 0x014D, &kP1P2P1P2},
    {0x122E, 0x122E, &kP1P2P1P2},
    {0x1241, 0x1242, &kP1P2P1P2},
    {0x124C, 0x124D, &kP1P2P1P2},
    {0x1258, 0x1258, &kP1P2P1P2},
    {0x125C, 0x125F, &kP1P2P1P2},
    {0x1262, 0x1262, &kP1P2P1P2},
    {0x136F, 0x1370, &kP1P2P1P2},
    {0x15B5, 0x15B6, &kP1P2P1P2},
    {0x011C, 0x011C, &kT10T1T10T1},
    {0x1371, 0x1374, &kT10T1T10T1},
    {0x1385, 0x1385, &kP1P2P2},
    {0x011B, 0x011B, &kP1P1},
    {0x011D, 0x011D, &kP1P1},
    {0x0124, 0x0124, &kP1P1},
    {0x0128, 0x0128, &kP1P1},
    {0x012B, 0x012D, &kP1P1},
    {0x0144, 0x0144, &kP1P1},
    {0x0212, 0x0212, &kP1P1},
    {0x0221, 0x0221, &kP1P1},
    {0x022D, 0x022D, &kP1P1},
    {0x022F, 0x022F, &kP1P1},
    {0x1207, 0x1207, &kP1P1},
    {0x1214, 0x1214, &kP1P1},
    {0x1375, 0x1376, &kP1P1},
    {0x137D, 0x137F, &kP1P1},
    {0x1577, 0x1577, &kP1P1},
    {0x15B4, 0x15B4, &kP1P1},
    {0x15B9, 0x15BA, &kP1P1},
    {0x15BC, 0x15BC, &kP1},
    {0x131E, 0x1337, &kP1P2},
    {0x1363, 0x1364, &kP1P2},
    {0x1553, 0x1553, &kP1P2},
    {0x156F, 0x1570, &kP1P2},
    {0x162C, 0x162C, &kP1P2},
    {0x1649, 0x1649, &kP1P2},
    {0x1659, 0x1659, &kP1P2},
    {0x1683, 0x1684, &kP1P2},
};

// Every other code is filled by the placeholder weight of its text. Weight 30 is the one text
// whose code and controller are all characters (HH02%c%c ... CTL-%c): its digits are filled
// like weight 20 and the controller from p2, as the special code 1385 does.
struct WeightPattern {
  int weight;
  const ArgumentPattern* pattern;
};

// The tens of a weight count the "%c" conversions and the units the others, so the two digits add
// up to the pattern's count: 13 is one "%c" and three others, four arguments. The weight does not
// tell their order, so each row presumes one. Weights without a row, such as 0, 3 or 10, get no
// pattern.
constexpr WeightPattern kWeightPatterns[] = {
    {1, &kP1},
    {2, &kP1P1},
    {4, &kP1P2P1P2},
    {5, &kP1P2StarP2Zero},
    {13, &kP1ZeroSP2},
    {20, &kD1D2},
    {21, &kP1L0L8},
    {22, &kP1P2StarStar},
    {30, &kD1D2D2},
    {31, &kP1L16L24L32},
    {40, &kT10T1T10T1},
};

// Part letters by p1 = 0..7, one table for each letter the texts take from p1.
using PartLetters = char[8];
struct PartLetterTables {
  PartLetters l0, l8, l16, l24, l32;
};
// Rows follow the member order l0, l8, l16, l24, l32, and p1 is the column. For p1 = 7 they give
// 'F', '2', 'D', '0' and '3', so a text of weight 31 is filled with 7, 'D', '0', '3'.
constexpr PartLetterTables part_letter_tables = {
    {'I', 'I', 'B', 'B', 'C', 'F', 'F', 'F'},
    {'0', '1', '0', '1', '0', '0', '1', '2'},
    {'C', 'C', 'C', 'C', 'D', 'D', 'D', 'D'},
    {'0', '0', '1', '1', '0', '0', '0', '0'},
    {'0', '1', '0', '1', '0', '1', '2', '3'},
};

constexpr std::uint32_t kStar = '*';

// The same rows in code order, searched by halves: every error entry asks for its code.
constexpr auto kSpecialCodesInOrder = [] {
  std::array<SpecialCodes, std::size(kSpecialCodes)> rows{};
  std::copy(std::begin(kSpecialCodes), std::end(kSpecialCodes), rows.begin());
  std::sort(rows.begin(), rows.end(), [](const SpecialCodes& a, const SpecialCodes& b) { return a.first < b.first; });
  return rows;
}();

// No code lies in two rows, so the row that a search finds is the only one that holds it.
constexpr bool special_codes_apart() {
  for (std::size_t i = 0; i < kSpecialCodesInOrder.size(); ++i) {
    if (kSpecialCodesInOrder[i].first > kSpecialCodesInOrder[i].last) return false;
    if (i > 0 && kSpecialCodesInOrder[i - 1].last >= kSpecialCodesInOrder[i].first) return false;
  }
  return true;
}
static_assert(special_codes_apart(), "each special code has one pattern");

const ArgumentPattern* special_pattern(std::uint16_t code) {
  // Past the last row that starts at or before code.
  const auto after = std::upper_bound(kSpecialCodesInOrder.begin(), kSpecialCodesInOrder.end(), code,
                                      [](std::uint16_t c, const SpecialCodes& row) { return c < row.first; });
  if (after == kSpecialCodesInOrder.begin()) return nullptr;
  const SpecialCodes& row = *(after - 1);
  return code <= row.last ? row.pattern : nullptr;
}

// A p1 beyond the eight letters names no part: "*" instead of a byte from outside the table.
std::uint32_t part_letter(const PartLetters& letters, std::uint8_t p1) {
  return p1 < std::size(letters) ? static_cast<std::uint32_t>(letters[p1]) : kStar;
}

// Gives a decimal digit for v up to 9 only; 10 gives ':', the character after '9'.
std::uint32_t digit(std::uint32_t v) { return '0' + v; }

std::uint32_t value_of(Source source, std::uint8_t p1, std::uint8_t p2) {
  switch (source) {
    case S::p1: return p1;
    case S::p2: return p2;
    case S::star: return kStar;
    case S::zero: return 0;
    case S::s: return p1 == 2 ? kStar : digit(p1);
    case S::d1: return digit(p1);
    case S::d2: return digit(p2);
    // Together with t1 this writes p1 as two characters: 37 gives '3' and '7', and 0xFF gives
    // "**".
    case S::t10: return p1 == 0xFF ? kStar : digit(p1 / 10u);
    case S::t1: return p1 == 0xFF ? kStar : digit(p1 % 10u);
    case S::l0: return part_letter(part_letter_tables.l0, p1);
    case S::l8: return part_letter(part_letter_tables.l8, p1);
    case S::l16: return part_letter(part_letter_tables.l16, p1);
    case S::l24: return part_letter(part_letter_tables.l24, p1);
    case S::l32: return part_letter(part_letter_tables.l32, p1);
  }
  // Reached only by a value outside the enumerators. The switch has no default, so a compiler can
  // warn when a new Source lacks its case.
  return 0;
}

}  // namespace

int placeholder_weight(std::string_view text) {
  int weight = 0;
  // From one "%" to the next: a text holds a few of them among some sixty characters.
  for (std::size_t i = text.find('%'); i != std::string_view::npos; i = text.find('%', i + 1)) {
    weight += i + 1 < text.size() && text[i + 1] == 'c' ? 10 : 1;
  }
  return weight;
}

const ArgumentPattern* choose_pattern(std::uint16_t code, std::string_view text) {
  // A special code wins whatever its text holds: 0x1385 takes p1, p2, p2 without the weight being
  // counted. The code must arrive with its class bits, since the table compares all 16.
  if (const ArgumentPattern* special = special_pattern(code)) return special;
  const int weight = placeholder_weight(text);
  for (const WeightPattern& row : kWeightPatterns) {
    if (row.weight == weight) return row.pattern;
  }
  return nullptr;
}

Arguments fill_arguments(const ArgumentPattern& pattern, std::uint8_t p1, std::uint8_t p2) {
  Arguments arguments;
  arguments.count = pattern.count;
  // With p1 = 2 and p2 = 7, kP1ZeroSP2 gives 2, 0, '*', 7; with p1 = 3 the third value is '3'.
  // Values past the count stay 0.
  for (std::size_t i = 0; i < pattern.count; ++i) arguments.values[i] = value_of(pattern.sources[i], p1, p2);
  return arguments;
}

}  // namespace ringview
