// The body decoders of the host command, interrupt, module and job traces, and the hex dump
// that serves every other kind.
#pragma once

#include <cstdint>

#include "ringweave/decoder.hpp"

namespace ringweave {

void decode_hex_dump(const DecodeContext& context, std::uint32_t address, const common::StorageView& entry);
void decode_host_command(const DecodeContext& context, std::uint32_t address, const common::StorageView& entry);
void decode_interrupt(const DecodeContext& context, std::uint32_t address, const common::StorageView& entry);
void decode_module_trace(const DecodeContext& context, std::uint32_t address, const common::StorageView& entry);
void decode_job_trace(const DecodeContext& context, std::uint32_t address, const common::StorageView& entry);

// Whatever the kind, the hex flag turns every body into a hex dump.
void decode_entry(const DecodeContext& context, Decoder decoder, std::uint32_t address,
                  const common::StorageView& entry);

}  // namespace ringweave
