// The real-time-clock tail that closes SSB and obstacle entries.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/output.hpp"
#include "common/storage_view.hpp"

namespace ringview {

// "RTC情報：" and the packed decimal date and time of the tail's logical bytes 0..5, each byte
// as its two nibbles in decimal: "yy/mm/dd hh:mm:ss\n" for a tail 0x01 0x04 0x26 0x14 0x53 0x20
// reads 01/04/26 14:53:20.
void print_rtc(common::Output& out, const common::StorageView& tail);

inline constexpr std::size_t kRtcTailLength = 16;

// The last 16 logical bytes of an entry, copied out so that their offsets count from the
// tail's own start whatever the entry's size; bytes that an entry too short lacks are zero.
struct RtcTailBytes {
  std::uint8_t bytes[kRtcTailLength] = {};
  common::StorageView view() const { return common::StorageView(bytes, kRtcTailLength, common::Storage::big_endian); }
};

RtcTailBytes rtc_tail_bytes(const common::StorageView& entry);

}  // namespace ringview
