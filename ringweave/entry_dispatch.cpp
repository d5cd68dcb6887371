/*
 * Routes an entry body to the decoder chosen for its kind, or to the hex dump when the hex flag is
 * set, in which case the decoder is never called.
 */
#include "common/hex_dump.hpp"
#include "ringweave/early_decoders.hpp"

namespace ringweave {

void decode_hex_dump(const DecodeContext& context, std::uint32_t address, const common::StorageView& entry) {
  common::hex_dump_entry(context.report, address, entry);
}

void decode_entry(const DecodeContext& context, Decoder decoder, std::uint32_t address,
                  const common::StorageView& entry) {
  if (context.hex_flag) {
    decode_hex_dump(context, address, entry);
  } else {
    decoder(context, address, entry);
  }
}

}  // namespace ringweave
