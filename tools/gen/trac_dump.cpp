// dumpgen trac-dump FOLDER [--seed N] [only1]: the automatic trace dumps TRAC0.DMP and
// TRAC1.DMP, each the two trace blocks of one controller back to back. "only1" writes
// TRAC1.DMP alone.

#include "tools/gen/registry.hpp"
#include "tools/gen/web_dump.hpp"

namespace gen {

namespace {

int write_trac_dump(const std::string& folder, std::uint32_t seed, const std::vector<std::string>& args) {
  Random random(seed);
  const int first = (!args.empty() && args[0] == "only1") ? 1 : 0;
  for (int source = first; source < 2; ++source) {
    MemoryImage image(2 * trace_block_bytes, common::Storage::word_swapped);
    for (int block = 0; block < 2; ++block) {
      write_trace_block(image, block * trace_block_bytes, source, HardFlag::flagged, random);
    }
    if (!save_file(folder, "TRAC" + std::to_string(source) + ".DMP", image.bytes())) return 1;
  }
  return 0;
}

const Registration registration{"trac-dump", "automatic trace dumps TRAC0.DMP and TRAC1.DMP [only1]", &write_trac_dump};

}  // namespace

}  // namespace gen
