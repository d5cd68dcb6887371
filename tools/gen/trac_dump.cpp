// dumpgen trac-dump FOLDER [--seed N] [only1]: the automatic trace dumps TRAC0.DMP and
// TRAC1.DMP, each the two trace blocks of one controller back to back. "only1" writes
// TRAC1.DMP alone.

#include "tools/gen/dump_sets.hpp"
#include "tools/gen/registry.hpp"

namespace gen {

namespace {

int write_trac_dump(const std::string& folder, std::uint32_t seed, const std::vector<std::string>& args) {
  Random random(seed);
  const int first = (!args.empty() && args[0] == "only1") ? 1 : 0;
  const auto stories = noise_only(HardFlag::flagged);
  return save_files(folder, trac_dump_files(first, {stories, stories}, random)) ? 0 : 1;
}

const Registration registration{"trac-dump", "automatic trace dumps TRAC0.DMP and TRAC1.DMP [only1]", &write_trac_dump};

}  // namespace

FileSet trac_dump_files(int first_source, const std::array<std::array<BlockStory, 2>, 2>& stories, Random& random) {
  FileSet files;
  for (int source = first_source; source < 2; ++source) {
    MemoryImage image(2 * trace_block_bytes, common::Storage::word_swapped);
    for (int block = 0; block < 2; ++block) {
      write_trace_block(image, block * trace_block_bytes, source, stories[source][block], random);
    }
    files.push_back({"TRAC" + std::to_string(source) + ".DMP", image.bytes()});
  }
  return files;
}

}  // namespace gen
