// The early trace file of the first and second generation: an optional 10-byte dump prefix
// (second generation, names with ".00"), a 16-byte header, then the ring of fixed-size entries
// that each open with the 12-byte common head.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/entry_head.hpp"
#include "common/storage_view.hpp"

namespace ringweave {

inline constexpr std::size_t kDumpPrefixSize = 10;
inline constexpr std::size_t kHeaderSize = 16;
inline constexpr std::size_t kEntryHeadSize = common::kEntryHeadBytes;
// The merge keeps one entry per input in a buffer of this size.
inline constexpr std::uint32_t kMaxEntrySize = 256;

struct EarlyTraceHeader {
  std::uint32_t oldest_entry_address;  // controller address of the oldest slot
  std::uint32_t entry_count;
  std::uint32_t entry_size;
  std::uint32_t write_position;  // running slot number; modulo entry_count the oldest slot
};

// The header's byte 8 opens entry_size: the most significant byte (0) in the big-endian files
// of the second generation, the least significant (not 0) in the little-endian first.
inline bool header_is_second_generation(const std::uint8_t* header) { return header[8] == 0; }

inline common::Storage generation_storage(bool second_generation) {
  return second_generation ? common::Storage::big_endian : common::Storage::little_endian;
}

inline EarlyTraceHeader read_early_header(const common::StorageView& bytes) {
  return {bytes.word(0), bytes.word(4), bytes.word(8), bytes.word(12)};
}

// The common head of every entry.
struct EarlyEntryHead {
  std::uint16_t sequence_number;  // 0
  std::uint32_t time_ms;          // 4
  std::uint16_t time_us;          // 8; with time_ms 0 marks a slot never written
  std::uint8_t event_letter;      // 10
  std::uint8_t power_on_count;    // 11; 0 when the power-on was not counted
};

inline EarlyEntryHead read_early_head(const common::StorageView& entry) {
  const common::EntryHeadFields head = common::read_entry_head_fields(entry);
  return {head.at0, head.at4, head.at8, head.at10, head.at11};
}

// Where a ring lies in its file and where its age order begins. File offsets are 64-bit, so a
// damaged header can neither wrap them nor point the reader before the ring.
struct RingGeometry {
  std::uint64_t ring_base;     // file offset of slot 0
  std::uint64_t start;         // file offset of the oldest slot
  std::uint64_t end;           // file offset just past the last slot
  std::uint32_t address_bias;  // added to a file offset (modulo 2^32) gives the address label
};

// entry_count must not be 0.
inline RingGeometry ring_geometry(const EarlyTraceHeader& header, std::uint64_t ring_base) {
  const std::uint32_t oldest_slot = header.write_position % header.entry_count;
  const std::uint64_t oldest_offset = std::uint64_t{oldest_slot} * header.entry_size;
  const auto bias = static_cast<std::uint32_t>(header.oldest_entry_address - oldest_offset - ring_base);
  return {ring_base, ring_base + oldest_offset,
          ring_base + std::uint64_t{header.entry_count} * header.entry_size, bias};
}

inline std::uint32_t address_label(const RingGeometry& ring, std::uint64_t position) {
  return static_cast<std::uint32_t>(position) + ring.address_bias;
}

}  // namespace ringweave
