// The layout of a trace dump file: a 16-byte header, then a ring of fixed-size entries that
// each open with the 12-byte common head.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/entry_head.hpp"
#include "common/storage_view.hpp"

namespace ringview {

inline constexpr std::size_t kHeaderSize = 16;
inline constexpr std::size_t kEntryHeadSize = common::kEntryHeadBytes;
// The largest entry the controller writes; larger sizes come from a damaged header.
inline constexpr std::size_t kMaxEntrySize = 2050;
inline constexpr std::size_t kTraceKinds = 25;

struct TraceHeader {
  std::uint32_t oldest_entry_address;
  std::uint32_t entry_count;
  std::uint32_t entry_size;
  std::uint32_t header_spare;
};

// The common head of every entry, by logical offset.
struct EntryHead {
  std::uint16_t sequence_number;  // 0
  std::uint32_t time_ms;          // 4; 0 marks a slot never written
  std::uint16_t total_number;     // 8
  std::uint8_t event_letter;      // 10
  std::uint8_t power_on_count;    // 11
};

inline TraceHeader read_trace_header(const common::StorageView& bytes) {
  return {bytes.word(0), bytes.word(4), bytes.word(8), bytes.word(12)};
}

inline EntryHead read_entry_head(const common::StorageView& entry) {
  const common::EntryHeadFields head = common::read_entry_head_fields(entry);
  return {head.at0, head.at4, head.at8, head.at10, head.at11};
}

}  // namespace ringview
