// dumpgen fd-dump FOLDER [--seed N] [clear]: the floppy dump of one source: TRC00.DMP and
// TRC10.DMP, GIJI0000.DMP and GIJI1000.DMP, and the message dumps LCD000.dmp, MSG0000.dmp and
// MSG1000.dmp, all in word-swapped storage.

#include "tools/gen/registry.hpp"
#include "tools/gen/web_dump.hpp"

namespace gen {

namespace {

constexpr std::size_t lcd_header_bytes = 16;

MemoryImage message_dump(std::size_t header, const std::vector<std::string>& messages) {
  MemoryImage image(header, common::Storage::word_swapped);
  write_message_area(image, header, messages);
  return image;
}

int write_fd_dump(const std::string& folder, std::uint32_t seed, const std::vector<std::string>& args) {
  Random random(seed);
  const HardFlag hard = (!args.empty() && args[0] == "clear") ? HardFlag::clear : HardFlag::flagged;
  bool ok = true;
  for (int block = 0; block < 2; ++block) {
    MemoryImage trace(trace_block_bytes, common::Storage::word_swapped);
    write_trace_block(trace, 0, block, hard, random);
    ok = save_file(folder, "TRC" + std::to_string(block) + "0.DMP", trace.bytes()) && ok;
    MemoryImage giji(giji_block_bytes, common::Storage::word_swapped);
    write_giji_block(giji, 0, block, random);
    ok = save_file(folder, "GIJI" + std::to_string(block) + "000.DMP", giji.bytes()) && ok;
  }
  ok = save_file(folder, "LCD000.dmp", message_dump(lcd_header_bytes, sample_messages(-1, 20, random)).bytes()) && ok;
  ok = save_file(folder, "MSG0000.dmp", message_dump(0, sample_messages(0, 8, random)).bytes()) && ok;
  ok = save_file(folder, "MSG1000.dmp", message_dump(0, sample_messages(1, 5, random)).bytes()) && ok;
  return ok ? 0 : 1;
}

const Registration registration{"fd-dump", "floppy dump: TRC*0.DMP, GIJI*000.DMP, LCD000.dmp, MSG*000.dmp [clear]",
                                &write_fd_dump};

}  // namespace

}  // namespace gen
