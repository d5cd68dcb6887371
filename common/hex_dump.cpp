#include "common/hex_dump.hpp"

#include <string_view>

namespace common {

void hex_dump_entry(Output& out, std::uint32_t address, const StorageView& view) {
  static constexpr char kDigits[] = "0123456789abcdef";
  const std::size_t rows = view.size() / 16;
  // One row is 8 + 2 + 4 * 9 + 3 + 16 + 2 characters; built whole, written once.
  char line[80];
  for (std::size_t r = 0; r < rows; ++r) {
    // Whole rows only, so the row's 16 stored bytes are all inside the view.
    const std::uint8_t* stored = view.data() + 16 * r;
    std::uint8_t bytes[16];
    if (view.storage() == Storage::word_swapped) {
      for (std::size_t j = 0; j < 16; ++j) bytes[j] = stored[byte_offset(Storage::word_swapped, j)];
    } else {
      for (std::size_t j = 0; j < 16; ++j) bytes[j] = stored[j];
    }
    const std::uint32_t label = address + static_cast<std::uint32_t>(16 * r);
    std::size_t at = 0;
    for (int shift = 28; shift >= 0; shift -= 4) line[at++] = kDigits[(label >> shift) & 0xF];
    line[at++] = ' ';
    line[at++] = ':';
    for (std::size_t j = 0; j < 16; ++j) {
      if (j % 4 == 0) line[at++] = ' ';
      line[at++] = kDigits[bytes[j] >> 4];
      line[at++] = kDigits[bytes[j] & 0xF];
    }
    line[at++] = ' ';
    line[at++] = ' ';
    line[at++] = '|';
    for (std::size_t j = 0; j < 16; ++j) {
      line[at++] = (bytes[j] >= 0x20 && bytes[j] <= 0x7E) ? static_cast<char>(bytes[j]) : '.';
    }
    line[at++] = '|';
    line[at++] = '\n';
    out.put(std::string_view(line, at));
  }
}

}  // namespace common
