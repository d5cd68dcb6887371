#include "ringweave/ffc_tables.hpp"

namespace ringweave {

// Event code (bits 8-15 of the end word) of an interrupt.
const std::array<common::CodeName, 7> ffc_event_names = {{
    {0x01, "COMMAND RECEIVE"},
    {0x06, "BUFFER QUEUING"},
    {0x0A, "LS RECEIVE"},
    {0x0D, "LS SEND"},
    {0x1A, "DATA SEND"},
    {0x21, "DATA RECEIVE"},
    {0x23, "RESPONSE END"},
}};

// Completion code 0-33 of the interrupted exchange.
const std::array<const char*, 34> ffc_completion_names = {
    "SUCCESS",
    "MISSING_CONTINUE",
    "SEQUENCE_TIMEOUT",
    "INTERNAL_ERROR",
    "INVALID_RPI",
    "NO_XRI",
    "ILLEGAL_COMMAND",
    "XCHG_DROPPED",
    "ILLEGAL_FIELD",
    "BAD_CONTINUE",
    "TOO_MANY_BUFFERS",
    "RCV_BUFFER_WAITING",
    "NO_CONNECTION",
    "TX_DMA_FAILED",
    "RX_DMA_FAILED",
    "ILLEGAL_FRAME",
    "EXTRA_DATA",
    "NO_RESOURCES",
    "RESERVED",
    "ILLEGAL_LENGTH",
    "UNSUPPORTED_FEATURE",
    "ABORT_IN_PROGRESS",
    "ABORT_REQUESTED",
    "RECEIVE_BUFFER_TIMEOUT",
    "LOOP_OPEN_FAILURE",
    "RING_RESET",
    "LINK_DOWN",
    "CORRUPTED_DATA",
    "CORRUPTED_RPI",
    "OUT_OF_ORDER_DATA",
    "OUT_OF_ORDER_ACK",
    "DUPLICATE_FRAME",
    "ILLEGAL_LINK_CONTROL",
    "IREAD_NO_DATA",
};

// Status nibble 0-10 (bits 4-7 of the end word).
const std::array<const char*, 11> ffc_status_names = {
    "SUCCESS",
    "FCP RSP ERR",
    "REMOTE_STOP",
    "LOCAL REJECT",
    "NPORT REJECT",
    "FABRIC REJECT",
    "NPORT BUSY",
    "FABRIC BUSY",
    "INTERMED_RSP",
    "LS_RJT",
    "BA_RJT",
};

}  // namespace ringweave
