// The interface between the merge loop of ringview and the decoders of the entry bodies.
#pragma once

#include <cstdint>

#include "common/output.hpp"
#include "common/storage_view.hpp"

namespace ringview {

// A decoder prints the body of one entry (the view holds entry_size bytes in the run's storage)
// and ends its own lines; address is the controller address of the entry's first byte. Which
// decoder an entry gets, the decoded text or the hex dump of hex code output mode, is the
// kind's row's choice (trace_kinds.hpp); the decoders themselves know no modes.
using Decoder = void (*)(common::Output& out, std::uint32_t address, const common::StorageView& entry);

// The whole entry as hex rows: the kinds without a decoder of their own, and most kinds in hex
// code output mode.
void decode_hex_dump(common::Output& out, std::uint32_t address, const common::StorageView& entry);

// The RTC line of the entry's 16-byte tail, then the entry without its tail as hex rows: SSB
// entries in every mode, obstacle entries in hex code output mode.
void decode_rtc_and_hex_dump(common::Output& out, std::uint32_t address, const common::StorageView& entry);

// Whether the decoder shows the entry as its hex rows alone, as decode_hex_dump does: a sink
// may then write the rows straight from the bytes.
bool shows_hex_rows(Decoder body, const common::StorageView& entry);

// Host command entries (HCMDTRC): the command received or the status sent.
void decode_host_command(common::Output& out, std::uint32_t address, const common::StorageView& entry);

// Module trace entries (MODUTRC, FCMODU, SHJOBTRC): the "hcr" module's events.
void decode_module_trace(common::Output& out, std::uint32_t address, const common::StorageView& entry);

// The entries those two decoders show as hex rows: a host command entry of neither letter, an
// entry of another module.
bool host_command_is_hex_rows(const common::StorageView& entry);
bool module_trace_is_hex_rows(const common::StorageView& entry);

// Job trace entries (JOBTRC): the job, its type and state, and why it ran.
void decode_job_trace(common::Output& out, std::uint32_t address, const common::StorageView& entry);

// Error trace entries (ERRTRC): catalogue messages with their parameters filled in.
void decode_error_trace(common::Output& out, std::uint32_t address, const common::StorageView& entry);

// Obstacle trace entries (OBSTRC): detector, failed part, detail, drives, paths and pairs.
void decode_obstacle_trace(common::Output& out, std::uint32_t address, const common::StorageView& entry);

}  // namespace ringview
