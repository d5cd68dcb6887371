// The back-end error information area of both controllers, as the loop diagnosis reads it
// from VRS, VRS0.DMP and VRS1.DMP.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "common/byte_order.hpp"
#include "tools/gen/bytes.hpp"

namespace gen {

inline constexpr std::size_t kLoopAreaSize = 16640;
inline constexpr std::size_t kLoopRecordSize = 1040;
inline constexpr std::size_t kLoopAreaOffset = 0x46180;  // where the programs look by default

// Counter blocks of a record: 0 to 49 the HDUs in record order, then the CTL and "Others".
inline constexpr int kCtlBlock = 50;
inline constexpr int kOthersBlock = 51;

// Record kinds.
inline constexpr int kCurrent = 0;
inline constexpr int kEvacuation = 1;

struct LoopCounters {
  std::uint16_t write = 0;
  std::uint16_t read = 0;
  std::uint16_t link = 0;
  std::uint16_t others = 0;
};

// Which record of the area: current or evacuation copy of one CTL, path and loop.
struct LoopRecord {
  int kind;
  int ctl;
  int path;
  int loop;
};

// Time-stamp fields of a record; the second is the "Clear time" of a current record.
inline constexpr std::size_t kFirstStampField = 0;
inline constexpr std::size_t kSecondStampField = 8;

class LoopArea {
 public:
  LoopArea() : image_(kLoopAreaSize, common::Storage::big_endian) {}

  void counters(const LoopRecord& record, int block, const LoopCounters& values);
  // All eight bytes of a time-stamp field (the first six are the date and time shown).
  void stamp(const LoopRecord& record, std::size_t field, const std::array<std::uint8_t, 8>& bytes);
  // Bytes of a counter block that no report shows (offsets 6 to 13).
  void unused_block_bytes(const LoopRecord& record, int block, std::uint8_t fill);

  // The area as a dump stores it: big-endian (VRS) or with every word reversed (VRS0.DMP).
  Bytes stored(common::Storage storage) const;

 private:
  MemoryImage image_;
};

// A whole dump file: area_offset bytes of other memory, then the area in that storage.
Bytes loop_dump_file(const LoopArea& area, common::Storage storage, std::size_t area_offset = kLoopAreaOffset);

}  // namespace gen
