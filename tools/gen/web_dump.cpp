// dumpgen web-dump FOLDER [--seed N] [clear] [cache01]: a web dump CACHE00.DMP (or
// CACHE01.DMP) whose first record holds the cache image of the array in word-swapped
// storage, followed by a short system record. "clear" leaves the hardware-status flag unset.
#include <cstdio>

#include "tools/gen/autodump_area.hpp"
#include "tools/gen/registry.hpp"
#include "tools/gen/web_dump.hpp"

namespace gen {

namespace {

// Builds a web dump in memory and, for the command line, saves it as a file. The command turns its
// words into a record name and a flag; web_dump then has cache_image fill the memory and
// web_record wrap it, with a short system text behind. One Random runs through the blocks and
// areas in turn, so an added or moved draw changes what is written after it for the same seed.
constexpr std::size_t cache_image_bytes = 24 << 20;

Bytes text_bytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

bool has_word(const std::vector<std::string>& args, const char* word) {
  for (const std::string& a : args) {
    if (a == word) return true;
  }
  return false;
}

int write_web_dump(const std::string& folder, std::uint32_t seed, const std::vector<std::string>& args) {
  Random random(seed);
  const HardFlag hard = has_word(args, "clear") ? HardFlag::clear : HardFlag::flagged;
  const std::string name = has_word(args, "cache01") ? "CACHE01" : "CACHE00";
  return save_file(folder, name + ".DMP", web_dump(name, hard, random)) ? 0 : 1;
}

const Registration registration{"web-dump", "web dump CACHE00.DMP with the whole cache image [clear] [cache01]",
                                &write_web_dump};

}  // namespace

MemoryImage cache_image(HardFlag hard, Random& random) {
  return cache_image(noise_only(hard),
                     random);
}

MemoryImage cache_image(const std::array<BlockStory, 2>& stories, Random& random) {
  MemoryImage image(cache_image_bytes, common::Storage::word_swapped);
  for (int block = 0; block < 2; ++block) {
    // Blocks of a kind lie back to back. The second GIJI block ends at 3473408 + 2 * 256688 =
    // 3986784, exactly where the messages of controller 0 begin, so it has no room to grow.
    write_giji_block(image, cache_giji_block + block * giji_block_bytes, block, random);
    write_trace_block(image, cache_trace_block + block * trace_block_bytes, block, stories[block], random);
  }
  write_message_area(image, cache_common_messages, sample_messages(-1, 30, random));
  write_message_area(image, cache_ctl0_messages, sample_messages(0, 12, random));
  write_message_area(image, cache_ctl1_messages, sample_messages(1, 9, random));
  for (int controller = 0; controller < 2; ++controller) {
    write_autodump_area(image, cache_autodump_areas[controller], controller, random);
  }
  return image;
}

Bytes web_record(const std::string& name, const Bytes& data) {
  char length[24];
  std::snprintf(length, sizeof length, "%zx", data.size());
  const std::string body = name + " 20261222130512 0x" + length;
  char prefix[8];
  // The number after MM is the body's length in hex, without the prefix and the space, so the data
  // length must already be in the body. The system text has 43 bytes: its body is 7 + 18 + 2 = 27
  // characters, opens with MM1b and ends in 0x2b.
  std::snprintf(prefix, sizeof prefix, "MM%02zx", body.size() & 0xFF);
  Bytes record = text_bytes(std::string(prefix) + ' ' + body);
  record.insert(record.end(), data.begin(), data.end());
  return record;
}

Bytes web_dump(const std::string& record_name, HardFlag hard, Random& random) {
  return web_dump(record_name, noise_only(hard),
                  random);
}

Bytes web_dump(const std::string& record_name, const std::array<BlockStory, 2>& stories, Random& random) {
  Bytes file = web_record(record_name, cache_image(stories, random).bytes());
  const Bytes system = web_record("SYSINFO", text_bytes("MODEL=QZ440 SERIAL=0042117 MICRO=07-31-46\r\n"));
  file.insert(file.end(), system.begin(), system.end());
  return file;
}

}  // namespace gen
