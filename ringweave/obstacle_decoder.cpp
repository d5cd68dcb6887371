// PLACEHOLDER until the obstacle tables land: obstacle entries print as hex dumps.
#include "common/hex_dump.hpp"
#include "ringweave/decoder.hpp"

namespace ringweave {

void decode_obstacle_trace(const DecodeContext& context, std::uint32_t address, const common::StorageView& entry) {
  common::hex_dump_entry(context.report, address, entry);
}

}  // namespace ringweave
