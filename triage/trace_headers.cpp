/*
 * Decides from the first bytes of a file, its size and sometimes its name which generation of
 * trace ring it holds. The two ring readings accept a header only if the ring it describes fits
 * the file, a test they share in ring_fits. early_generation_by_byte is the weaker answer, which
 * looks at the generation mark alone.
 */
#include "triage/trace_headers.hpp"

#include <cstring>

#include "common/storage_view.hpp"
#include "ringview/byte_order_detect.hpp"
#include "ringview/trace_format.hpp"
#include "ringweave/early_format.hpp"

namespace triage {

namespace {

// The early merger skips a dump prefix in second-generation files whose name holds ".00".
bool has_dump_prefix(std::string_view name) { return name.find(".00") != std::string_view::npos; }

// The product is taken in 64 bits, since two 32-bit numbers can overflow 32. A base of 100 with 10
// entries of 64 bytes needs a file of at least 740 bytes.
bool ring_fits(std::uint64_t ring_base, std::uint32_t count, std::uint32_t size, std::uint64_t file_size,
               std::uint32_t max_entry) {
  if (count == 0 || size == 0 || size > max_entry) return false;
  return ring_base + std::uint64_t{count} * size <= file_size;
}

std::optional<EarlyReading> early_reading_at(const FileHead& head, std::size_t at, Generation generation) {
  // Must come before the reads below, which start at this offset.
  if (head.bytes.size() < at + ringweave::kHeaderSize) return std::nullopt;
  const bool second = generation == Generation::second;
  if (ringweave::header_is_second_generation(head.bytes.data() + at) != second) return std::nullopt;
  const common::StorageView view(head.bytes.data() + at, ringweave::kHeaderSize, ringweave::generation_storage(second));
  const ringweave::EarlyTraceHeader header = ringweave::read_early_header(view);
  // The ring begins after the prefix and the header, so both count against the file's size.
  if (!ring_fits(at + ringweave::kHeaderSize, header.entry_count, header.entry_size, head.size,
                 ringweave::kMaxEntrySize)) {
    return std::nullopt;
  }
  return EarlyReading{generation, header.write_position != 0};
}

}  // namespace

bool reads_as_current_ring(const FileHead& head) {
  if (head.bytes.size() < ringview::kHeaderSize) return false;
  std::uint8_t header[ringview::kHeaderSize];
  std::memcpy(header, head.bytes.data(), sizeof header);
  // The starting value, which detect_byte_order may replace; the fields are read with whatever it
  // leaves.
  common::Storage storage = common::Storage::word_swapped;
  ringview::detect_byte_order(storage, header);
  const ringview::TraceHeader fields = ringview::read_trace_header(common::StorageView(header, sizeof header, storage));
  if (fields.entry_count == 0) return true;  // a ring that holds no trace is still a ring
  // ring_fits refuses a count of 0, which is why the empty ring is accepted before this.
  return fields.entry_size >= ringview::kEntryHeadSize &&
         ring_fits(ringview::kHeaderSize, fields.entry_count, fields.entry_size, head.size, ringview::kMaxEntrySize);
}

// The first generation is tried first and always at offset 0; the name only moves the place where
// a second-generation header is looked for.
std::optional<EarlyReading> read_as_early_ring(std::string_view name, const FileHead& head) {
  if (auto first = early_reading_at(head, 0, Generation::first)) return first;
  return early_reading_at(head, has_dump_prefix(name) ? ringweave::kDumpPrefixSize : 0, Generation::second);
}

// A mark at offset 0 that is not second generation settles it as first, whatever the name.
// Otherwise a ".00" file must show the second-generation mark again behind its prefix, or the
// answer is unknown.
Generation early_generation_by_byte(std::string_view name, const FileHead& head) {
  if (head.bytes.size() < ringweave::kHeaderSize) return Generation::unknown;
  if (!ringweave::header_is_second_generation(head.bytes.data())) return Generation::first;
  const std::size_t at = has_dump_prefix(name) ? ringweave::kDumpPrefixSize : 0;
  if (head.bytes.size() < at + ringweave::kHeaderSize) return Generation::unknown;
  return ringweave::header_is_second_generation(head.bytes.data() + at) ? Generation::second : Generation::unknown;
}

}  // namespace triage
