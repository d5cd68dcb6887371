// Interrupts of the fibre channel controller: a start line with the attention and status
// registers, an end line with the event, its completion and the exchange tags.
#include <array>

#include "common/hex_dump.hpp"
#include "ringweave/early_decoders.hpp"
#include "ringweave/early_format.hpp"
#include "ringweave/ffc_tables.hpp"

namespace ringweave {

namespace {

constexpr std::uint16_t kFfcInterrupt = 0x0602;

// Bits 3, 2, 1, 0 of one register nibble of the host attention register.
constexpr std::array<const char*, 4> kAttentionBits = {"ATT", "ERR", "CE_RSP", "RE_REQ"};

void put_start_line(common::Output& out, const common::StorageView& entry) {
  const std::uint32_t attention = entry.word(20) & 0xFFFF;
  const std::uint32_t status = entry.word(24);
  out.put("** FFC Interrupt(S):HOST ATTEN REG(");
  for (int reg = 3; reg >= 0; --reg) {
    const std::uint32_t nibble = (attention >> (4 * reg)) & 0xF;
    if (nibble == 0) continue;
    out.put("/R");
    out.dec(static_cast<std::uint64_t>(reg));
    for (std::size_t i = 0; i < kAttentionBits.size(); ++i) {
      if (nibble & (0x8u >> i)) out.put(kAttentionBits[i]);
    }
  }
  out.put("),STAT REG(");
  for (int bit = 31; bit >= 24; --bit) {
    if ((status >> bit) & 1) {
      out.put("/FFER");
      out.dec(static_cast<std::uint64_t>(32 - bit));
    }
  }
  out.put(")\n");
}

// The name the table holds for the value, or "0x" and the value in `digits` hex digits beyond it.
template <std::size_t N>
void put_listed_name(common::Output& out, const std::array<const char*, N>& names, std::uint32_t value,
                     int digits) {
  if (value < names.size()) {
    out.put(names[value]);
  } else {
    out.put("0x");
    out.hex(value, digits);
  }
}

void put_end_line(common::Output& out, const common::StorageView& entry) {
  const std::uint32_t completion = entry.word(20);
  const std::uint32_t tags = entry.word(24);
  const std::uint32_t event = entry.word(28);
  out.put("** FFC Interrupt(E):");
  common::print_code_name(out, nullptr, (event >> 8) & 0xFF, ffc_event_names);
  out.put('(');
  put_listed_name(out, ffc_completion_names, completion, 8);
  out.put("),");
  put_listed_name(out, ffc_status_names, (event >> 4) & 0xF, 2);
  out.put(",CLASS");
  out.dec(((event >> 16) & 0x7) + 1);
  out.put(",TAG:(0x");
  out.hex(tags >> 16, 4);
  out.put("/0x");
  out.hex(tags & 0xFFFF, 4);
  out.put(")\n");
}

}  // namespace

void decode_interrupt(const DecodeContext& context, std::uint32_t address, const common::StorageView& entry) {
  const std::uint8_t letter = read_early_head(entry).event_letter;
  if (entry.half(16) == kFfcInterrupt && letter == 'E') {
    put_end_line(context.report, entry);
  } else if (entry.half(16) == kFfcInterrupt && letter == 'S') {
    put_start_line(context.report, entry);
  } else {
    common::hex_dump_entry(context.report, address, entry);
  }
}

}  // namespace ringweave
