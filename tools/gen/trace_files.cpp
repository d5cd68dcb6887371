/*
 * Builds a trace dump in memory: the constructor sizes the image and writes its header, then
 * head() fills in each slot's common fields.
 */
#include "tools/gen/trace_files.hpp"

namespace gen {

// 10 entries of 32 bytes take 16 + 10 * 32 = 336 bytes.
TraceFile::TraceFile(common::Storage storage, std::uint32_t oldest_entry_address, std::uint32_t entry_count,
                     std::uint32_t entry_size)
    : image_(kTraceHeaderSize + std::size_t{entry_count} * entry_size, storage),
      entry_count_(entry_count),
      entry_size_(entry_size) {
  header(oldest_entry_address, entry_count, entry_size);
}

// Changes only these four words; the image size and slot offsets keep the constructor's values.
void TraceFile::header(std::uint32_t oldest_entry_address, std::uint32_t entry_count, std::uint32_t entry_size,
                       std::uint32_t header_spare) {
  image_.word(0, oldest_entry_address);
  image_.word(4, entry_count);
  image_.word(8, entry_size);
  image_.word(12, header_spare);
}

// Bytes 2 and 3 of the entry are left as they were.
void TraceFile::head(std::size_t slot, const TraceHead& head) {
  half(slot, 0, head.sequence_number);
  word(slot, 4, head.time_ms);
  half(slot, 8, head.total_number);
  byte(slot, 10, head.event_letter);
  byte(slot, 11, head.power_on_count);
}

}  // namespace gen
