// SSB trace entries: the moment of the status block from its RTC tail, then the block itself
// as a hex dump that leaves the tail out. The same in hex code output mode.
#include "common/hex_dump.hpp"
#include "ringview/rtc.hpp"
#include "ringview/trace_kinds.hpp"

namespace ringview {

void decode_ssb_trace(const DecodeContext& context, std::uint32_t address, const common::StorageView& entry) {
  print_rtc(context.out, rtc_tail_bytes(entry).view());
  const std::size_t size = entry.size();
  common::hex_dump_entry(context.out, address, entry.sub(0, size > kRtcTailLength ? size - kRtcTailLength : 0));
}

}  // namespace ringview
