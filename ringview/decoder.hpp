// The interface between the merge loop of ringview and the decoders of the entry bodies.
#pragma once

#include <cstdint>

#include "common/output.hpp"
#include "common/storage_view.hpp"

namespace ringview {

// What every decoder reads besides the entry: where to print and the run-wide mode.
struct DecodeContext {
  common::Output& out;
  bool hex_mode;  // -c: decoders print hex dumps instead of decoded text
};

// A decoder prints the body of one entry (the view holds entry_size bytes in the run's storage)
// and ends its own lines; address is the controller address of the entry's first byte.
using Decoder = void (*)(const DecodeContext& context, std::uint32_t address, const common::StorageView& entry);

// Error trace entries (ERRTRC): catalogue messages with their parameters filled in.
void decode_error_trace(const DecodeContext& context, std::uint32_t address, const common::StorageView& entry);

// Obstacle trace entries (OBSTRC): detector, failed part, detail, drives, paths and pairs.
void decode_obstacle_trace(const DecodeContext& context, std::uint32_t address, const common::StorageView& entry);

}  // namespace ringview
