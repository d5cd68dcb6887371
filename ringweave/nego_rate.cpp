/*
 * Looks up the period and offset bits of a negotiation word in a fixed table and picks the rate
 * for the bus width. The search also notes whether the period was seen at all, which separates an
 * unknown period from a known one with an unlisted offset.
 */
#include "ringweave/nego_rate.hpp"

#include <array>

namespace ringweave {

namespace {

constexpr std::uint16_t kWideBit = 0x0800;
// Leaves out the wide bit 0x0800, so one row serves both bus widths.
constexpr std::uint16_t kPeriodMask = 0xF700;
constexpr std::uint16_t kOffsetMask = 0x00E0;
constexpr std::uint16_t kAsyncMask = 0x001F;

struct NegoRow {
  std::uint16_t period;
  std::uint16_t offset;
  unsigned narrow;  // MB/s on an 8-bit bus
  unsigned wide;    // MB/s on a 16-bit bus
};

// Negotiated period and offset bits and the rates they give.
constexpr std::array<NegoRow, 18> kNegoRates = {{
    {0x3500, 0x00, 10, 20},
    {0x5700, 0x00, 10, 20},
    {0x4500, 0x00, 6, 13},
    {0x6700, 0x00, 6, 13},
    {0x5500, 0x00, 5, 10},
    {0x7700, 0x00, 5, 10},
    {0x5500, 0x20, 4, 8},
    {0x7700, 0x20, 4, 8},
    {0x5500, 0x40, 3, 6},
    {0x7700, 0x40, 3, 6},
    {0x5500, 0xC0, 2, 4},
    {0x7700, 0xC0, 2, 4},
    {0x9500, 0x00, 20, 40},
    {0xB700, 0x00, 20, 40},
    {0x9700, 0x00, 40, 80},
    {0x9700, 0x20, 33, 66},
    {0xA500, 0x00, 13, 26},
    {0xC700, 0x00, 13, 26},
}};

}  // namespace

// For example 0x9F21 has period 0x9700, offset 0x20 and the wide bit, which gives wide at 66;
// 0x9721 gives narrow at 33.
NegoRate nego_rate(std::uint16_t word) {
  if ((word & kAsyncMask) == 0) return {NegoKind::async, 0};
  const std::uint16_t period = word & kPeriodMask;
  const std::uint16_t offset = word & kOffsetMask;
  const bool wide = (word & kWideBit) != 0;
  bool known_period = false;
  for (const NegoRow& row : kNegoRates) {
    // A period can have several rows, so the search goes on when only the offset differs.
    if (row.period != period) continue;
    known_period = true;
    if (row.offset == offset) return {wide ? NegoKind::wide : NegoKind::narrow, wide ? row.wide : row.narrow};
  }
  if (!known_period) return {NegoKind::unknown, 0};
  return {wide ? NegoKind::wide : NegoKind::narrow, 0};
}

}  // namespace ringweave
