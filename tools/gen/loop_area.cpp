/*
 * Places counters and time stamps in a big-endian image by record and block, and converts the byte
 * order only when the area is stored for a dump file.
 */
#include "tools/gen/loop_area.hpp"

namespace gen {

namespace {

// Each index must be 0 or 1: kind 1, CTL 1, path 0, loop 1 starts at 8320 + 4160 + 1040 = 13520.
std::size_t record_start(const LoopRecord& r) {
  return static_cast<std::size_t>(r.kind) * 8320 + static_cast<std::size_t>(r.ctl) * 4160 +
         static_cast<std::size_t>(r.path) * 2080 + static_cast<std::size_t>(r.loop) * 1040;
}

// The 16 bytes skipped hold the two time stamps.
std::size_t block_start(const LoopRecord& r, int block) { return record_start(r) + 16 + static_cast<std::size_t>(block) * 16; }

}  // namespace

void LoopArea::counters(const LoopRecord& record, int block, const LoopCounters& values) {
  const std::size_t at = block_start(record, block);
  image_.half(at, values.write);
  image_.half(at + 2, values.read);
  image_.half(at + 4, values.link);
  image_.half(at + 14, values.others);
}

void LoopArea::stamp(const LoopRecord& record, std::size_t field, const std::array<std::uint8_t, 8>& bytes) {
  for (std::size_t i = 0; i < bytes.size(); ++i) image_.byte(record_start(record) + field + i, bytes[i]);
}

void LoopArea::unused_block_bytes(const LoopRecord& record, int block, std::uint8_t fill) {
  for (std::size_t i = 6; i < 14; ++i) image_.byte(block_start(record, block) + i, fill);
}

// The big-endian image keeps bytes in logical order, so writing each through the copy's own
// addressing yields the requested storage.
Bytes LoopArea::stored(common::Storage storage) const {
  MemoryImage copy(kLoopAreaSize, storage);
  const Bytes& logical = image_.bytes();
  for (std::size_t b = 0; b < kLoopAreaSize; ++b) copy.byte(b, logical[b]);
  return copy.bytes();
}

Bytes loop_dump_file(const LoopArea& area, common::Storage storage, std::size_t area_offset) {
  Bytes file(area_offset, 0);
  const Bytes stored = area.stored(storage);
  file.insert(file.end(), stored.begin(), stored.end());
  return file;
}

}  // namespace gen
