// What the merge hands on, in listing order: every input that opened, each rise of the
// power-on count, each entry it shows and each input it had to skip or drop. A sink turns that
// one stream into the text listing, into JSON Lines, or into whatever a later tool wants; the
// merge and the decoders run once, whatever the sink.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "common/output.hpp"
#include "common/storage_view.hpp"

namespace ringweave {

// One entry the merge shows.
struct MergedEntry {
  std::size_t input;            // its file's place among the inputs (0 for the first that opened)
  std::string_view file;        // the file's name as the engineer gave it
  std::size_t kind;             // trace kind 0-9, a row of trace_kinds
  std::uint32_t time_ms;
  std::uint16_t time_us;
  std::uint8_t power_on_count;  // as the head line shows it (255 throughout a merge by time alone)
  std::uint32_t address;        // the entry's address label in controller memory
  common::StorageView bytes;    // the whole entry, in its generation's byte order
};

class ListingSink {
 public:
  virtual ~ListingSink() = default;

  // The names of the inputs that opened, in order; once, before the first entry.
  virtual void inputs(std::span<const std::string> names) = 0;
  // The power-on count rose to count.
  virtual void power_on_start(std::uint8_t count) = 0;
  // Where the entry's decoder is to write its body; end_entry follows when it has.
  virtual common::Output& begin_entry(const MergedEntry& entry) = 0;
  virtual void end_entry(const MergedEntry& entry) = 0;
  // An input skipped or dropped: its name and what the message on standard error says of it.
  virtual void file_failure(std::string_view file, std::string_view text) = 0;
  // After the last entry, also when the merge had to stop.
  virtual void end() = 0;
};

}  // namespace ringweave
