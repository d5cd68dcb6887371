// Early trace files of the first (little-endian) and second (big-endian) array generation,
// as the controllers' own dump facility writes them: an optional 10-byte dump prefix, the
// 16-byte header, then the ring of fixed-size entries.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "tools/gen/bytes.hpp"
#include "tools/gen/random.hpp"

namespace gen {

struct EarlyTraceLayout {
  bool second_generation = false;
  bool dump_prefix = false;  // the facility writes one in second-generation ".00" files
  std::uint32_t oldest_entry_address = 0;
  std::uint32_t entry_count = 0;
  std::uint32_t entry_size = 0;
  std::uint32_t write_position = 0;
};

struct EarlyHead {
  std::uint16_t sequence_number = 0;
  std::uint32_t time_ms = 0;
  std::uint16_t time_us = 0;
  char event_letter = 0;
  std::uint8_t power_on_count = 0;
};

// Kinds of early trace, numbered as the file-name table numbers them.
enum class EarlyKind : std::uint8_t { dcmd, hcmd, interrupt, module, job, ssb, error, obstacle, down, luc };

// One ring file in the making; entries are written by slot and offset within the entry.
class EarlyTraceImage {
 public:
  explicit EarlyTraceImage(const EarlyTraceLayout& layout);

  const EarlyTraceLayout& layout() const { return layout_; }
  // Logical offset of slot k in the image.
  std::size_t slot_offset(std::uint32_t slot) const;

  void head(std::uint32_t slot, const EarlyHead& head);
  void byte(std::uint32_t slot, std::size_t at, std::uint8_t v) { image_.byte(slot_offset(slot) + at, v); }
  void half(std::uint32_t slot, std::size_t at, std::uint16_t v) { image_.half(slot_offset(slot) + at, v); }
  void word(std::uint32_t slot, std::size_t at, std::uint32_t v) { image_.word(slot_offset(slot) + at, v); }
  void text(std::uint32_t slot, std::size_t at, const std::string& s) { image_.text(slot_offset(slot) + at, s); }
  // Writes a realistic body of the kind (event letter included) into the slot.
  void fill_body(std::uint32_t slot, EarlyKind kind, Random& random);

  MemoryImage& image() { return image_; }
  const Bytes& bytes() const { return image_.bytes(); }

 private:
  EarlyTraceLayout layout_;
  MemoryImage image_;
};

// A sample set: rings files named like "c0-hcmd.00" (controller 0) and "c1-hcmd.01",
// cycling through the decoded kinds, each ring having seen `written` entries in two power-ons.
struct EarlySampleSet {
  bool second_generation = false;
  std::uint32_t rings = 16;
  std::uint32_t entry_count = 8;
  std::uint32_t written = 0;  // 0: a few rings wrap, a few do not
};

// Writes the set into folder; returns false when a file cannot be written.
bool write_early_sample_set(const std::string& folder, const EarlySampleSet& set, std::uint32_t seed);

}  // namespace gen
