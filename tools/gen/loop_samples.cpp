// dumpgen loops FOLDER [--seed N] [one-path]: VRS, VRS0.DMP and VRS1.DMP with a back-end
// error area whose evacuation counters tell a story; the current counters, the "Others"
// counters and everything that no analysis reads carry seeded noise.
#include <cstdio>
#include <string>
#include <vector>

#include "tools/gen/dump_sets.hpp"
#include "tools/gen/loop_area.hpp"
#include "tools/gen/random.hpp"
#include "tools/gen/registry.hpp"

namespace gen {

namespace {

// An evacuation counter of the story: the record, the block and its counts.
struct StoryCount {
  int ctl;
  int path;
  int loop;
  int block;
  LoopCounters counts;
};

// Two-path model. CTL 0 path 0 loop 1: drive 4/2 sees link errors and CRC errors, its
// neighbour 4/4 a few link errors, so the isolation names enclosure 4 and drives 4/0, 4/2.
// CTL 0 path 1 loop 0: only the controller sees link errors. CTL 1 path 0 loop 0: write errors
// at the controller and a read error at 3/2. CTL 1 path 0 loop 1: read errors only, which name
// no part. CTL 1 path 1 loop 0: unit 2 and drive 5/1 report link errors. The rest is clean.
constexpr StoryCount kTwoPathStory[] = {
    {0, 0, 1, 21, {0, 2, 9, 0}},   // HDU 4/2
    {0, 0, 1, 22, {0, 0, 3, 0}},   // HDU 4/4
    {0, 1, 0, kCtlBlock, {0, 0, 4, 0}},
    {1, 0, 0, kCtlBlock, {5, 0, 0, 0}},
    {1, 0, 0, 16, {0, 1, 0, 0}},   // HDU 3/2
    {1, 0, 1, 7, {0, 3, 0, 0}},    // HDU 1/4
    {1, 0, 1, 33, {0, 1, 0, 0}},   // HDU 6/6
    {1, 1, 0, 10, {0, 0, 6, 0}},   // HDU 2/1
    {1, 1, 0, 11, {0, 0, 6, 0}},   // HDU 2/3
    {1, 1, 0, 12, {0, 0, 6, 0}},   // HDU 2/6
    {1, 1, 0, 25, {0, 0, 1, 0}},   // HDU 5/1
    {1, 1, 0, 26, {0, 0, 12, 0}},  // HDU 5/3
};

// One-path model (path 0, drives 0/0 to 0/11). CTL 0 loop 0: link errors at 0/5 and 0/8.
// CTL 0 loop 1: a read error at 0/2 and write errors at 0/4. CTL 1 loop 1: the controller sees
// link errors. Path 1 and blocks 12 to 49 carry noise that the one-path model never reads.
constexpr StoryCount kOnePathStory[] = {
    {0, 0, 0, 5, {0, 0, 4, 0}},
    {0, 0, 0, 8, {0, 0, 1, 0}},
    {0, 0, 1, 2, {0, 1, 0, 0}},
    {0, 0, 1, 4, {2, 0, 0, 0}},
    {1, 0, 1, kCtlBlock, {0, 0, 2, 0}},
};

std::uint8_t bcd(std::uint32_t value) { return static_cast<std::uint8_t>((value / 10) << 4 | (value % 10)); }

std::array<std::uint8_t, 8> random_stamp(Random& random) {
  return {bcd(20 + random.below(10)), bcd(1 + random.below(12)), bcd(1 + random.below(28)),
          bcd(random.below(24)),      bcd(random.below(60)),     bcd(random.below(60)),
          static_cast<std::uint8_t>(random.next()), static_cast<std::uint8_t>(random.next())};
}

LoopCounters noise(Random& random) {
  auto small = [&]() { return static_cast<std::uint16_t>(random.chance(30) ? random.below(20) : 0); };
  return {small(), small(), small(), small()};
}

// Noise in every record: time stamps, current counters, "Others" and unused bytes; with
// hidden_noise also the evacuation blocks that the one-path model never reads.
void add_noise(LoopArea& area, Random& random, bool hidden_noise) {
  for (int kind = kCurrent; kind <= kEvacuation; ++kind) {
    for (int ctl = 0; ctl < 2; ++ctl) {
      for (int path = 0; path < 2; ++path) {
        for (int loop = 0; loop < 2; ++loop) {
          const LoopRecord record{kind, ctl, path, loop};
          area.stamp(record, kFirstStampField, random_stamp(random));
          area.stamp(record, kSecondStampField, random_stamp(random));
          for (int block = 0; block <= kOthersBlock; ++block) {
            area.unused_block_bytes(record, block, static_cast<std::uint8_t>(random.next()));
            const bool hidden = path == 1 || (block >= 12 && block < kCtlBlock);
            if (kind == kCurrent || (hidden_noise && hidden)) area.counters(record, block, noise(random));
          }
          if (kind == kEvacuation) area.counters(record, kOthersBlock, {0, 0, 0, static_cast<std::uint16_t>(random.below(9))});
        }
      }
    }
  }
}

template <std::size_t N>
void add_story(LoopArea& area, const StoryCount (&story)[N]) {
  for (const StoryCount& s : story) area.counters({kEvacuation, s.ctl, s.path, s.loop}, s.block, s.counts);
}

int write_loop_samples(const std::string& folder, std::uint32_t seed, const std::vector<std::string>& args) {
  const bool one_path = !args.empty() && args[0] == "one-path";
  Random random(seed);
  bool ok = true;
  for (const NamedFile& file : loop_dump_files(one_path, random)) ok = ok && write_file(folder + "/" + file.name, file.bytes);
  if (!ok) std::fprintf(stderr, "%s : file open err(w)\n", folder.c_str());
  return ok ? 0 : 1;
}

const Registration reg{"loops", "VRS, VRS0.DMP, VRS1.DMP back-end error area ([one-path])", &write_loop_samples};

}  // namespace

FileSet loop_dump_files(bool one_path, Random& random) {
  LoopArea area;
  add_noise(area, random, one_path);
  if (one_path) {
    add_story(area, kOnePathStory);
  } else {
    add_story(area, kTwoPathStory);
  }
  return {{"VRS", loop_dump_file(area, common::Storage::big_endian)},
          {"VRS0.DMP", loop_dump_file(area, common::Storage::word_swapped)},
          {"VRS1.DMP", loop_dump_file(area, common::Storage::word_swapped)}};
}

}  // namespace gen
