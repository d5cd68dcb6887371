// The kinds without a decoder of their own, and every kind in hex code output mode, show their
// entries as hex dumps.
#include "common/hex_dump.hpp"
#include "ringview/decoder.hpp"
#include "ringview/rtc.hpp"

namespace ringview {

void decode_hex_dump(common::Output& out, std::uint32_t address, const common::StorageView& entry) {
  common::hex_dump_entry(out, address, entry);
}

bool shows_hex_rows(Decoder body, const common::StorageView& entry) {
  return body == &decode_hex_dump || (body == &decode_module_trace && module_trace_is_hex_rows(entry)) ||
         (body == &decode_host_command && host_command_is_hex_rows(entry));
}

// The tail holds the moment the controller recorded the entry; the rows leave it out.
void decode_rtc_and_hex_dump(common::Output& out, std::uint32_t address, const common::StorageView& entry) {
  print_rtc(out, rtc_tail_bytes(entry).view());
  const std::size_t size = entry.size();
  common::hex_dump_entry(out, address, entry.sub(0, size > kRtcTailLength ? size - kRtcTailLength : 0));
}

}  // namespace ringview
