// The interface between the merge loop of ringweave and the decoders of the entry bodies.
#pragma once

#include <cstdint>

#include "common/output.hpp"
#include "common/storage_view.hpp"

namespace ringweave {

// What every decoder reads besides the entry: the report stream and the run's settings.
struct DecodeContext {
  common::Output& report;
  bool hex_flag;           // -c: every body is a hex dump
  bool second_generation;  // -qz220: big-endian files of the second generation
};

// A decoder prints the body of one entry (the view holds entry_size bytes in the generation's
// byte order) to the report stream; address is the entry's address label.
using Decoder = void (*)(const DecodeContext& context, std::uint32_t address, const common::StorageView& entry);

// Error trace entries (ERRTRC): catalogue messages.
void decode_error_trace(const DecodeContext& context, std::uint32_t address, const common::StorageView& entry);

// Obstacle trace entries (OBSTRC): detector, part and detail names and drive changes.
void decode_obstacle_trace(const DecodeContext& context, std::uint32_t address, const common::StorageView& entry);

}  // namespace ringweave
