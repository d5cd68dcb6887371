// Realistic bodies of the trace kinds that ringview decodes itself, for the sample rings.
#pragma once

#include <cstddef>
#include <cstdint>

#include "tools/gen/random.hpp"
#include "tools/gen/trace_files.hpp"

namespace gen {

// Each writes the body (offsets 12 .. entry_size - 1) of one slot; the head is the caller's.
// `n` counts the entries written to the ring so far, so that commands and statuses alternate.
using SampleBodyWriter = void (*)(TraceFile& file, std::size_t slot, std::size_t n, Random& random);

void write_host_command_body(TraceFile& file, std::size_t slot, std::size_t n, Random& random);
void write_module_body(TraceFile& file, std::size_t slot, std::size_t n, Random& random);
void write_job_body(TraceFile& file, std::size_t slot, std::size_t n, Random& random);
void write_ssb_body(TraceFile& file, std::size_t slot, std::size_t n, Random& random);
void write_error_sample_body(TraceFile& file, std::size_t slot, std::size_t n, Random& random);
void write_obstacle_sample_body(TraceFile& file, std::size_t slot, std::size_t n, Random& random);
void write_noise_body(TraceFile& file, std::size_t slot, std::size_t n, Random& random);

// The event letter that the body written for entry n wants in its head ('S' or 'E' for host
// commands and modules, 0 when the kind has none).
using EventLetterChooser = std::uint8_t (*)(std::size_t n, Random& random);

std::uint8_t host_command_letter(std::size_t n, Random& random);
std::uint8_t module_letter(std::size_t n, Random& random);
std::uint8_t no_letter(std::size_t n, Random& random);

}  // namespace gen
