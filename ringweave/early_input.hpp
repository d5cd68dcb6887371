// One opened early trace file during the merge: its ring and the entry it offers next.
//
// Every entry is read once, in ring order, through the input's own buffer; the merge compares
// the cached head of each input, so nothing is read twice.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "common/ring_reader.hpp"
#include "common/storage_view.hpp"
#include "ringweave/early_format.hpp"

namespace ringweave {

class EarlyTraceInput {
 public:
  // header.entry_count must not be 0, header.entry_size must lie in 1 .. kMaxEntrySize; reader
  // reads the file that holds the ring.
  EarlyTraceInput(std::string name, std::size_t kind, std::unique_ptr<common::RingReader> reader,
                  const EarlyTraceHeader& header, const RingGeometry& ring, common::Storage storage);

  const std::string& name() const { return name_; }
  std::size_t kind() const { return kind_; }
  bool active() const { return active_; }
  void deactivate() { active_ = false; }

  // Reads the entry at the current position; false when it cannot be read whole.
  bool load_head();
  // Moves to the next slot in age order, wrapping once round the ring; the input becomes
  // inactive after its last entry. Returns false when the next entry cannot be read.
  bool advance();

  // The head entry: its power-on count as the merge sorts it, time and address label.
  std::uint8_t count() const { return count_; }
  std::uint32_t time_ms() const { return time_ms_; }
  std::uint16_t time_us() const { return time_us_; }
  std::uint32_t address() const { return address_label(ring_, position_); }
  common::StorageView entry() const { return common::StorageView(entry_, entry_size_, storage_); }

 private:
  std::string name_;
  std::size_t kind_;
  std::unique_ptr<common::RingReader> reader_;
  RingGeometry ring_;
  std::uint32_t entry_size_;
  common::Storage storage_;
  bool active_ = true;
  std::uint64_t position_;       // file offset of the head entry
  std::uint64_t remaining_;      // entries still to deliver, the head included
  std::uint8_t last_power_on_ = 0;
  std::uint8_t count_ = 0;
  std::uint32_t time_ms_ = 0;
  std::uint16_t time_us_ = 0;
  const std::uint8_t* entry_ = nullptr;  // the head entry, in the reader's buffer
};

}  // namespace ringweave
