// The real-time-clock tail that closes SSB and obstacle entries.
#pragma once

#include "common/output.hpp"
#include "common/storage_view.hpp"

namespace ringview {

// "RTC情報：" and the packed decimal date and time of the tail's logical bytes 0..5, each byte
// as its two nibbles in decimal: "yy/mm/dd hh:mm:ss\n" for a tail 0x01 0x04 0x26 0x14 0x53 0x20
// reads 01/04/26 14:53:20.
void print_rtc(common::Output& out, const common::StorageView& tail);

}  // namespace ringview
