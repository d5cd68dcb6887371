// The obstacle trace decoder: one line naming who detected a failure, the failed part and its
// detail, after the RTC line of the moment the controller recorded it.
#include <cstdint>

#include "common/code_table.hpp"
#include "ringview/decoder.hpp"
#include "ringview/obstacle_details.hpp"
#include "ringview/obstacle_layout.hpp"
#include "ringview/obstacle_tables.hpp"
#include "ringview/rtc.hpp"

namespace ringview {
namespace {

using namespace obstacle;

// The shared first step of three of the printers below and the fallback for parts that only have a
// detail table. The caller has already chosen the table by failed part, because the same detail
// code means different things for different parts.
void print_detail_name(common::Output& out, const common::StorageView& entry, common::CodeTable details) {
  common::print_code_name(out, nullptr, entry.byte(kDetailByte), details);
}

// Failed part 0x00: the drive's sense bytes as key/code-qualifier and the drive.
void print_drive_sense(common::Output& out, const common::StorageView& entry, common::CodeTable) {
  // Three sense bytes in a row print as two hex digits each, so 0x03, 0x11, 0x00 gives "03/11-00".
  // The table argument stays unnamed because part 0x00 has no detail table; the parameter is there
  // only to fit DetailPrinter.
  out.hex(entry.byte(kSenseBytes), 2);
  out.put('/');
  out.hex(entry.byte(kSenseBytes + 1), 2);
  out.put('-');
  out.hex(entry.byte(kSenseBytes + 2), 2);
  obstacle::print_drive(out, entry);
}

void print_dspc_detail(common::Output& out, const common::StorageView& entry, common::CodeTable details) {
  print_detail_name(out, entry, details);
  // The detail code is passed on a second time because it also decides which position items, if
  // any, follow the name.
  obstacle::print_dspc_position(out, entry, entry.byte(kDetailByte));
}

void print_mpu_detail(common::Output& out, const common::StorageView& entry, common::CodeTable details) {
  print_detail_name(out, entry, details);
  // The two drive maps are read for this one detail only; under other details the line stops at
  // the name.
  if (entry.byte(kDetailByte) != kDriveChangeDetail) return;
  obstacle::print_drive_changes(out, entry.word(kFirstDriveMap), entry.word(kSecondDriveMap));
}

void print_micro2_detail(common::Output& out, const common::StorageView& entry, common::CodeTable details) {
  print_detail_name(out, entry, details);
  // For part 0x13 only detail 0xa1 carries the LUN and pair-state bytes.
  if (entry.byte(kDetailByte) == kPairChangeDetail) obstacle::print_pair_change(out, entry);
}

using DetailPrinter = void (*)(common::Output&, const common::StorageView&, common::CodeTable);

// Failed parts whose line carries more than the name of the detail code.
struct DetailDecoding {
  std::uint8_t failed_part;
  DetailPrinter print;
};

// Each failed part may appear once, since the search stops at the first match.
const DetailDecoding detail_decodings[] = {
    {0x00, &print_drive_sense},
    {0x01, &print_dspc_detail},
    {kMpuPart, &print_mpu_detail},
    {kMicro2Part, &print_micro2_detail},
};

DetailPrinter find_detail_printer(std::uint8_t failed_part) {
  for (const DetailDecoding& row : detail_decodings) {
    if (row.failed_part == failed_part) return row.print;
  }
  return nullptr;
}

void print_failed_part_detail(common::Output& out, const common::StorageView& entry) {
  const std::uint8_t failed_part = entry.byte(kFailedPartByte);
  const common::CodeTable details = obstacle::detail_names(failed_part);
  // The printer must be tried before the table: part 0x00 has a printer but an empty table, and
  // would otherwise print its detail byte as a raw code.
  if (const DetailPrinter print = find_detail_printer(failed_part)) {
    print(out, entry, details);
  } else if (!details.empty()) {
    print_detail_name(out, entry, details);
  } else {
    obstacle::print_raw_code(out, entry.byte(kDetailByte));
  }
}

}  // namespace

void decode_obstacle_trace(common::Output& out, std::uint32_t, const common::StorageView& entry) {
  // The view is taken and used within one statement; kept for later, it could outlive the object
  // that rtc_tail_bytes returns.
  print_rtc(out, rtc_tail_bytes(entry).view());
  out.put("  !! 障害[JCB:0x");
  out.hex(entry.word(kJcbAddress), 8);
  out.put("]:");
  common::print_code_name(out, nullptr, entry.byte(kDetectorByte), obstacle::detector_names());
  out.put(':');
  common::print_code_name(out, nullptr, entry.byte(kFailedPartByte), obstacle::failed_part_names());
  out.put(':');
  print_failed_part_detail(out, entry);
  out.put('(');
  out.hex(entry.byte(kExtraCodeByte), 2);
  out.put(")\n");
}

}  // namespace ringview
