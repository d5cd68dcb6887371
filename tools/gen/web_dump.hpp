// Sample controller memory for the dump splitter: trace and GIJI blocks, message areas, the
// cache image of a web dump and the web dump's record chain.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "tools/gen/bytes.hpp"
#include "tools/gen/random.hpp"
#include "tools/gen/trace_bodies.hpp"

namespace gen {

inline constexpr std::size_t trace_block_bytes = 1534288;
inline constexpr std::size_t giji_block_bytes = 256688;
inline constexpr std::size_t message_record_bytes = 80;

// Where the controller keeps its blocks and areas, from the start of the cache image.
inline constexpr std::size_t cache_trace_block = 9967360;
inline constexpr std::size_t cache_giji_block = 3473408;
inline constexpr std::size_t cache_common_messages = 4523312;
inline constexpr std::size_t cache_ctl0_messages = 3986784;
inline constexpr std::size_t cache_ctl1_messages = 3991904;
inline constexpr std::size_t cache_autodump_areas[2] = {13052160, 23537920};

// The fixed areas that close a trace block.
inline constexpr std::size_t detach_area_bytes = 56576;
inline constexpr std::size_t hard_area_bytes = 10240;
inline constexpr std::size_t hard_record_bytes = 5120;
inline constexpr std::size_t hreginf_area_bytes = 5120;

struct RingShape {
  const char* name;
  std::uint32_t entry_count;
  std::uint32_t entry_size;
};

// The rings the generator lays out, in block order.
std::span<const RingShape> trace_block_rings();
std::span<const RingShape> giji_block_rings();

// Whether the hardware-status records carry the "L" flag that a batch script looks for.
enum class HardFlag { clear, flagged };

// What one trace block tells beyond its seeded noise. A ring given here holds exactly the
// planted entries, oldest in slot 0, one second apart, and no other entry; the other rings are
// seeded as usual.
struct BlockStory {
  HardFlag hard = HardFlag::flagged;
  std::optional<std::vector<PlantedError>> errors;        // the s1err ring
  std::optional<std::vector<PlantedObstacle>> obstacles;  // the s1fail ring
};

// A block, or both blocks, with their seeded noise alone.
inline BlockStory noise_block(HardFlag hard) {
  BlockStory story;
  story.hard = hard;
  return story;
}
inline std::array<BlockStory, 2> noise_only(HardFlag hard) { return {noise_block(hard), noise_block(hard)}; }

// Writes a whole block of controller `controller` at logical offset at of image (word-aligned).
void write_trace_block(MemoryImage& image, std::size_t at, int controller, HardFlag hard, Random& random);
void write_trace_block(MemoryImage& image, std::size_t at, int controller, const BlockStory& story, Random& random);

// The hardware-status area (two records) at logical offset at of image.
void write_hard_area(MemoryImage& image, std::size_t at, HardFlag hard, Random& random);
void write_giji_block(MemoryImage& image, std::size_t at, int controller, Random& random);

// Writes message records (80 characters each, space padded) and the blank record that ends
// the area.
void write_message_area(MemoryImage& image, std::size_t at, const std::vector<std::string>& messages);

// Message texts of controller 0 or 1, or of the common area when controller is -1.
std::vector<std::string> sample_messages(int controller, std::size_t count, Random& random);

// The cache memory of the array in word-swapped storage, with both trace and GIJI blocks,
// the three message areas and both automatic-dump areas; stories[b] tells trace block b.
MemoryImage cache_image(HardFlag hard, Random& random);
MemoryImage cache_image(const std::array<BlockStory, 2>& stories, Random& random);

// One record of a web dump's chain: prefix, body naming the record and its data length, data.
Bytes web_record(const std::string& name, const Bytes& data);

// A web dump file: the cache record named record_name, then a short system record.
Bytes web_dump(const std::string& record_name, HardFlag hard, Random& random);
Bytes web_dump(const std::string& record_name, const std::array<BlockStory, 2>& stories, Random& random);

}  // namespace gen
