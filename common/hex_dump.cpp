#include "common/hex_dump.hpp"

#include <algorithm>

#include "common/hex_rows.hpp"

namespace common {

namespace {

// Rows are formatted into the output buffer this many at a time: an entry of 2050 bytes
// takes eight pieces.
constexpr std::size_t kRowsAtOnce = 16;

}  // namespace

void hex_dump_entry(Output& out, std::uint32_t address, const StorageView& view) {
  const bool swapped = view.storage() == Storage::word_swapped;
  // Whole rows only, so every row's 16 stored bytes are inside the view.
  const std::uint8_t* stored = view.data();
  for (std::size_t rows = view.size() / 16; rows > 0;) {
    const std::size_t piece = std::min(rows, kRowsAtOnce);
    out.wrote(write_hex_rows(out.room(piece * kHexRowLength), address, stored, piece, swapped));
    address += static_cast<std::uint32_t>(16 * piece);
    stored += 16 * piece;
    rows -= piece;
  }
}

}  // namespace common
