// Host command entries: a command received from a host ('S') with its nexus and command bytes,
// or the status sent back ('E').
#include "common/hex_dump.hpp"
#include "ringview/decoder.hpp"

namespace ringview {
namespace {

constexpr std::uint8_t kCommandReceived = 'S';
constexpr std::uint8_t kStatusSent = 'E';
constexpr std::size_t kCommandBytes = 20;
constexpr std::size_t kCommandLength = 12;

void print_byte_after(common::Output& out, char separator, std::uint8_t value) {
  out.put(separator);
  out.hex(value, 2);
}

// "## CMD受領(seq) P-I-T-L-Q : p-i-t-l-q(b16) CMD : " and the command bytes.
void print_command(common::Output& out, const common::StorageView& entry) {
  out.put("## CMD受領(");
  out.hex(entry.half(0), 4);
  out.put(") P-I-T-L-Q : ");
  out.hex(entry.byte(17), 2);
  for (std::size_t b = 12; b <= 15; ++b) print_byte_after(out, '-', entry.byte(b));
  print_byte_after(out, '(', entry.byte(16));
  out.put(") CMD : ");
  for (std::size_t b = kCommandBytes; b < kCommandBytes + kCommandLength; ++b) out.hex(entry.byte(b), 2);
  out.put('\n');
}

void print_status(common::Output& out, const common::StorageView& entry) {
  out.put("## STS送信(");
  out.hex(entry.half(12), 4);
  out.put(") STAT:");
  out.hex(entry.byte(16), 2);
  out.put(", MSG:");
  out.hex(entry.byte(17), 2);
  out.put(", 特化ﾌﾗｸﾞ:");
  out.hex(entry.byte(18), 2);
  out.put(", SEST :");
  out.hex(entry.half(20), 4);
  out.put('\n');
}

}  // namespace

bool host_command_is_hex_rows(const common::StorageView& entry) {
  const std::uint8_t letter = entry.byte(10);
  return letter != kCommandReceived && letter != kStatusSent;
}

void decode_host_command(common::Output& out, std::uint32_t address, const common::StorageView& entry) {
  if (host_command_is_hex_rows(entry)) {
    common::hex_dump_entry(out, address, entry);
  } else if (entry.byte(10) == kCommandReceived) {
    print_command(out, entry);
  } else {
    print_status(out, entry);
  }
}

}  // namespace ringview
