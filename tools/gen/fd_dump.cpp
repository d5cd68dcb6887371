// dumpgen fd-dump FOLDER [--seed N] [clear]: the floppy dump of one source: TRC00.DMP and
// TRC10.DMP, GIJI0000.DMP and GIJI1000.DMP, and the message dumps LCD000.dmp, MSG0000.dmp and
// MSG1000.dmp, all in word-swapped storage.

#include "tools/gen/dump_sets.hpp"
#include "tools/gen/registry.hpp"

namespace gen {

namespace {

constexpr std::size_t lcd_header_bytes = 16;

// The image starts out exactly as long as the header, so the message area begins right behind it;
// a header of 0 puts the messages at the start of the file.
MemoryImage message_dump(std::size_t header, const std::vector<std::string>& messages) {
  MemoryImage image(header, common::Storage::word_swapped);
  write_message_area(image, header, messages);
  return image;
}

// Only the first argument counts, and anything but "clear" there leaves the flag at flagged.
int write_fd_dump(const std::string& folder, std::uint32_t seed, const std::vector<std::string>& args) {
  Random random(seed);
  const HardFlag hard = (!args.empty() && args[0] == "clear") ? HardFlag::clear : HardFlag::flagged;
  return save_files(folder, fd_dump_files(noise_only(hard), random)) ? 0 : 1;
}

const Registration registration{"fd-dump", "floppy dump: TRC*0.DMP, GIJI*000.DMP, LCD000.dmp, MSG*000.dmp [clear]",
                                &write_fd_dump};

}  // namespace

// Every file draws from the one generator in turn: trace then GIJI for block 0, the same for block
// 1, then the three message dumps. Reordering these steps or adding a draw changes the later files
// for a given seed.
FileSet fd_dump_files(const std::array<BlockStory, 2>& stories, Random& random) {
  FileSet files;
  // The block number picks the story and becomes the first digit in the name, so block 1 gives
  // TRC10.DMP and GIJI1000.DMP.
  for (int block = 0; block < 2; ++block) {
    MemoryImage trace(trace_block_bytes, common::Storage::word_swapped);
    write_trace_block(trace, 0, block, stories[block], random);
    files.push_back({"TRC" + std::to_string(block) + "0.DMP", trace.bytes()});
    MemoryImage giji(giji_block_bytes, common::Storage::word_swapped);
    write_giji_block(giji, 0, block, random);
    files.push_back({"GIJI" + std::to_string(block) + "000.DMP", giji.bytes()});
  }
  files.push_back({"LCD000.dmp", message_dump(lcd_header_bytes, sample_messages(-1, 20, random)).bytes()});
  files.push_back({"MSG0000.dmp", message_dump(0, sample_messages(0, 8, random)).bytes()});
  files.push_back({"MSG1000.dmp", message_dump(0, sample_messages(1, 5, random)).bytes()});
  return files;
}

}  // namespace gen
