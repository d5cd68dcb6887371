// Trace dump files as the controllers' trace areas come out of a dump: a 16-byte header and a
// ring of fixed-size entries, each with the 12-byte common head, in either storage.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "common/byte_order.hpp"
#include "tools/gen/bytes.hpp"

namespace gen {

inline constexpr std::size_t kTraceHeaderSize = 16;

struct TraceHead {
  std::uint16_t sequence_number = 0;
  std::uint32_t time_ms = 0;  // 0: a slot never written
  std::uint16_t total_number = 0;
  std::uint8_t event_letter = 0;
  std::uint8_t power_on_count = 0;
};

// A ring of entry_count slots of entry_size bytes (a multiple of 4, so that every slot starts
// on a word), all zero until written. Fields are written by slot and logical offset in the
// entry.
class TraceFile {
 public:
  TraceFile(common::Storage storage, std::uint32_t oldest_entry_address, std::uint32_t entry_count,
            std::uint32_t entry_size);

  // The header words as given; for headers that lie about their ring.
  void header(std::uint32_t oldest_entry_address, std::uint32_t entry_count, std::uint32_t entry_size,
              std::uint32_t header_spare = 0);

  void head(std::size_t slot, const TraceHead& head);
  void byte(std::size_t slot, std::size_t b, std::uint8_t v) { image_.byte(at(slot) + b, v); }
  void half(std::size_t slot, std::size_t h, std::uint16_t v) { image_.half(at(slot) + h, v); }
  void word(std::size_t slot, std::size_t w, std::uint32_t v) { image_.word(at(slot) + w, v); }
  // Bytes as they lie in the file at offset b of the slot, without the storage map.
  void raw(std::size_t slot, std::size_t b, const Bytes& data) { image_.raw(at(slot) + b, data); }

  // The logical offset in the file of the slot's first byte, for the body writers.
  std::size_t at(std::size_t slot) const { return kTraceHeaderSize + slot * std::size_t{entry_size_}; }
  std::uint32_t entry_size() const { return entry_size_; }
  std::uint32_t entry_count() const { return entry_count_; }
  MemoryImage& image() { return image_; }
  const Bytes& bytes() const { return image_.bytes(); }

 private:
  MemoryImage image_;
  std::uint32_t entry_count_;
  std::uint32_t entry_size_;
};

// The slot that the n-th entry written (0 = oldest) occupies when the oldest lies in slot
// `oldest`: rings wrap.
constexpr std::size_t ring_slot(std::size_t oldest, std::size_t n, std::size_t entry_count) {
  return (oldest + n) % entry_count;
}

}  // namespace gen
