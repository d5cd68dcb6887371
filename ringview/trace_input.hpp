// One opened trace dump file: its ring, where the walk around it stands, and the entry it
// offers the merge next.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "common/folder.hpp"
#include "common/ring_reader.hpp"
#include "ringview/input_failure.hpp"
#include "ringview/settings.hpp"
#include "ringview/trace_format.hpp"

namespace ringview {

// The merge takes at most this many files; the controller has fewer trace areas than that.
inline constexpr std::size_t kMaxInputs = 64;

struct TraceInput {
  int kind = -1;
  std::string name;                    // the argument as given
  std::optional<unsigned> controller;  // from the name's ".00" or ".01"
  std::unique_ptr<common::RingReader> reader;
  TraceHeader header{};
  std::uint64_t position = 0;       // file offset of the entry offered next
  std::uint64_t last_byte = 0;      // file offset of the ring's last byte
  std::uint32_t address_bias = 0;   // position + bias is the entry's controller address
  std::uint64_t remaining = 0;      // entries not yet consumed
  const std::uint8_t* entry = nullptr;  // the entry at position once loaded, in the reader
  bool loaded = false;
  bool active = false;
  std::uint8_t last_power_on = 0;   // last non-zero power-on count of this ring
  // Of the loaded entry:
  EntryHead head{};
  std::uint8_t power_on = 0;        // its count, a 0 replaced by the last count plus one
};

// Opens a trace dump file of a known kind in folder, checks its header (which may turn the
// run's storage big-endian) and walks its ring up to the oldest entry, where the input then
// stands. Anything but a regular file at the name is a read error at once.
std::optional<InputFailure> open_trace_input(const common::Folder& folder, const std::string& name, int kind,
                                             Settings& settings, TraceInput& input);

// Reads the entry at the input's position, unless it is already at hand, and works out its
// power-on count; false when it cannot be read whole.
bool load_entry(TraceInput& input, const Settings& settings);

// Moves past the offered entry: around the ring, and out of the merge after the last one.
void consume_entry(TraceInput& input);

// The loaded entry, entry_size bytes in the run's storage.
inline common::StorageView entry_view(const TraceInput& input, common::Storage storage) {
  return common::StorageView(input.entry, input.header.entry_size, storage);
}

// Whether loading the entry after the offered one only steps on in the reader's buffer: it
// cannot fail then, and the offered entry's bytes stay where they are.
inline bool next_entry_at_hand(const TraceInput& input) {
  const std::uint64_t next = input.position + input.header.entry_size;
  return input.remaining > 1 && next <= input.last_byte && input.reader->holds(next, input.header.entry_size);
}

// The controller address of the entry at the input's position.
inline std::uint32_t address_label(const TraceInput& input) {
  return static_cast<std::uint32_t>(input.position) + input.address_bias;
}

}  // namespace ringview
