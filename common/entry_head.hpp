// The 12-byte head that every trace entry of every generation opens with, read in one go: the
// merge reads it for each entry of each ring, so the fields are taken at offsets fixed for
// the storage, without the bound check and byte-order map of each field read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "common/storage_view.hpp"

namespace common {

inline constexpr std::size_t kEntryHeadBytes = 12;

// The fields by logical offset; what the field at 8 means differs by generation.
struct EntryHeadFields {
  std::uint16_t at0;  // sequence number
  std::uint32_t at4;  // time in ms
  std::uint16_t at8;  // total number (current generation) or time in µs (earlier ones)
  std::uint8_t at10;  // event letter
  std::uint8_t at11;  // power-on count
};

template <Storage storage>
EntryHeadFields entry_head_fields_in(const std::uint8_t* head) {
  return {get_u16(storage, head + half_offset(storage, 0)), get_u32(storage, head + 4),
          get_u16(storage, head + half_offset(storage, 8)), head[byte_offset(storage, 10)],
          head[byte_offset(storage, 11)]};
}

// The head of entry; bytes the view lacks read as zeros, as through the view.
inline EntryHeadFields read_entry_head_fields(const StorageView& entry) {
  const std::uint8_t* head = entry.data();
  std::uint8_t short_head[kEntryHeadBytes] = {};
  if (entry.size() < kEntryHeadBytes) {
    if (entry.size() != 0) std::memcpy(short_head, entry.data(), entry.size());
    head = short_head;
  }
  switch (entry.storage()) {
    case Storage::word_swapped: return entry_head_fields_in<Storage::word_swapped>(head);
    case Storage::big_endian: return entry_head_fields_in<Storage::big_endian>(head);
    case Storage::little_endian: break;
  }
  return entry_head_fields_in<Storage::little_endian>(head);
}

}  // namespace common
