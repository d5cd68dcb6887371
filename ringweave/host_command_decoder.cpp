// Host command entries: "S" when the command arrived, "E" when its status went back.
#include "common/hex_dump.hpp"
#include "ringweave/early_decoders.hpp"
#include "ringweave/early_format.hpp"
#include "ringweave/nego_rate.hpp"

namespace ringweave {

namespace {

// Offset 20 depends on the event letter: in an "S" entry the command bytes fill 20 to 31, in an
// "E" entry of the second generation the negotiation word stands there.
constexpr std::size_t kCdbOffset = 20;
constexpr std::size_t kCdbBytes = 12;

void put_byte(common::Output& out, std::uint8_t value) { out.hex(value, 2); }

// "## Status send    (%04x) STAT:%02x, MSG:%02x, S_FLAG:%02x"
void put_status_head(common::Output& out, const common::StorageView& entry) {
  out.put("## Status send    (");
  out.hex(entry.half(12), 4);
  out.put(") STAT:");
  put_byte(out, entry.byte(16));
  out.put(", MSG:");
  put_byte(out, entry.byte(17));
  out.put(", S_FLAG:");
  put_byte(out, entry.byte(18));
}

// The second generation adds the rate the host negotiated.
void put_nego_info(common::Output& out, std::uint16_t word) {
  // The word is classified once; kinds without a rate show the raw word in hex instead. Each case
  // ends the line itself.
  const NegoRate rate = nego_rate(word);
  out.put(", Nego.Info.:");
  switch (rate.kind) {
    case NegoKind::async:
      out.put("Async(");
      out.hex(word, 4);
      out.put(")\n");
      return;
    case NegoKind::narrow:
    case NegoKind::wide:
      out.put(rate.kind == NegoKind::wide ? "Wide---" : "Narrow-");
      // Two separate digits keep the column width: a rate of 5 prints as "05", 40 as "40".
      out.dec(rate.mb_per_s / 10);
      out.dec(rate.mb_per_s % 10);
      out.put("MB/s\n");
      return;
    case NegoKind::unknown:
      out.put("etc(");
      out.hex(word, 4);
      out.put(")\n");
      return;
  }
}

// The nexus bytes in the order shown, then the 12 command bytes.
void put_command_line(common::Output& out, const common::StorageView& entry, bool second_generation) {
  out.put("## Command receive(");
  // This is the sequence number of the common head.
  out.hex(entry.half(0), 4);
  if (second_generation) {
    out.put(") P-I-T-L-Q : ");
    // Byte 17 is shown first although it is stored after the others: bytes 12 to 17 holding 01 02
    // 03 04 05 06 print as "06-01-02-03-04(05)".
    put_byte(out, entry.byte(17));
    out.put('-');
  } else {
    out.put(") I-T-L-Q : ");
  }
  for (std::size_t b = 12; b <= 15; ++b) {
    put_byte(out, entry.byte(b));
    if (b < 15) out.put('-');
  }
  out.put('(');
  put_byte(out, entry.byte(16));
  out.put(") CMD : ");
  // The command bytes run together as 24 hex digits.
  for (std::size_t b = kCdbOffset; b < kCdbOffset + kCdbBytes; ++b) put_byte(out, entry.byte(b));
  out.put('\n');
}

}  // namespace

void decode_host_command(const DecodeContext& context, std::uint32_t address, const common::StorageView& entry) {
  common::Output& out = context.report;
  switch (read_early_head(entry).event_letter) {
    case 'E':
      put_status_head(out, entry);
      if (context.second_generation) {
        put_nego_info(out, entry.half(20));
      } else {
        // put_nego_info would have ended the line; without it the newline has to come from here.
        out.put('\n');
      }
      return;
    case 'S':
      put_command_line(out, entry, context.second_generation);
      return;
    default:
      // An entry with another letter has no known layout here, so its bytes are dumped rather than
      // dropped.
      common::hex_dump_entry(out, address, entry);
  }
}

}  // namespace ringweave
