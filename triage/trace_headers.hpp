// Reading a trace ring file's header the ways the two trace analysers read it, to tell a ring
// of the current generation from one of the earlier two and the early generations apart.
#pragma once

#include <optional>

#include "triage/input_kinds.hpp"
#include "triage/recognition.hpp"

namespace triage {

// Whether the head reads as a current-generation ring: a whole header whose entry size fits the
// analyser and whose ring fits the file.
bool reads_as_current_ring(const FileHead& head);

// The generation an early ring file shows, read as the early merger reads it: header byte 8 is
// 0 in second-generation files, whose ".00" files open with a 10-byte dump prefix. A header
// that does not describe a ring fitting the file gives nothing.
struct EarlyReading {
  Generation generation;
  bool ring_written;  // the write position is not 0: the controller wrote entries
};
std::optional<EarlyReading> read_as_early_ring(std::string_view name, const FileHead& head);

// The generation by header byte 8 alone, when no reading describes a ring; unknown for a file
// shorter than its header.
Generation early_generation_by_byte(std::string_view name, const FileHead& head);

}  // namespace triage
