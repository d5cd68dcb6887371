// The merge against a plain model of it that re-reads the current entry of every ring at every
// step, as the listing is defined: ringview reads each entry once, and must print the same, on
// random small rings with ties, power-on counts of 0, slots never written and files cut short.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tests/ringview/ring_fixture.hpp"
#include "tests/support/temp_dir.hpp"
#include "tools/gen/random.hpp"

namespace ringview_test {
namespace {

// Entries here are a head with no body. As read below, the sequence number lies at byte 2, the
// time at 4, the power-on count at 8 and the total number at 10, after a 16-byte file header.
constexpr std::size_t kEntry = 12;

struct ModelFile {
  std::string name;
  std::string label;
  std::string bytes;
};

// The flags must say the same as args: ringview gets args, while the model reads only the flags.
struct ModelOptions {
  std::vector<std::string> args;
  bool hex = false, no_heads = false, total_only = false, unordered = false;
  std::uint32_t lower = 0, upper = 0xFFFFFFFF;
  bool filter = false;
};

// The position is a file offset, and remaining counts entries still to be taken, so a ring ends
// after one full turn wherever it started.
struct ModelRing {
  const ModelFile* file;
  bool active = true;
  std::uint64_t position = 16, last_byte = 0, remaining = 0;
  std::uint8_t last_power_on = 0;
};

// The casts to an unsigned byte keep a char of 0x80 or more from being sign-extended into the high
// bits.
std::uint16_t u16(const std::string& b, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<std::uint8_t>(b[at]) | static_cast<std::uint8_t>(b[at + 1]) << 8);
}
std::uint32_t u32(const std::string& b, std::size_t at) { return u16(b, at) | std::uint32_t{u16(b, at + 2)} << 16; }

// Opening: the oldest entry by sequence numbers (word-swapped: the number lies at file byte 2).
std::optional<ModelRing> open_ring(const ModelFile& file, std::string& out) {
  const std::string& b = file.bytes;
  const std::uint32_t count = u32(b, 4);
  auto readable = [&](std::uint64_t i) { return 16 + (i + 1) * kEntry <= b.size(); };
  std::uint64_t oldest = 0;
  bool failed = !readable(0);
  // The first entry whose number is not its predecessor's plus one, modulo 65536, is the oldest:
  // 7, 8, 5, 6 starts at slot 2, while 0xFFFF followed by 0 is no break. Without a break slot 0 is
  // the oldest. Slots after the break are not looked at, so a cut there shows only during the
  // merge.
  for (std::uint64_t i = 1; !failed && i < count; ++i) {
    if (!readable(i)) {
      failed = true;
    } else if (static_cast<std::uint16_t>(u16(b, 16 + i * kEntry + 2) - u16(b, 16 + (i - 1) * kEntry + 2)) != 1) {
      oldest = i;
      break;
    }
  }
  if (failed) {
    out += file.name + " : read error\n";
    return std::nullopt;
  }
  ModelRing ring{&file};
  ring.position = 16 + oldest * kEntry;
  ring.last_byte = 16 + count * kEntry - 1;
  ring.remaining = count;
  return ring;
}

struct Key {
  std::uint32_t p, t, n;
};

// Equal keys give false, so on a full tie the ring named earlier on the command line stays chosen.
bool comes_first(const Key& a, const Key& b, const ModelOptions& o) {
  if (!o.unordered && a.p != b.p) return a.p < b.p;
  if (!o.total_only && a.t != b.t) return a.t < b.t;
  return a.n < b.n;
}

std::string model_listing(const std::vector<ModelFile>& files, const ModelOptions& o, int& status) {
  std::string out;
  std::vector<ModelRing> rings;
  for (const ModelFile& file : files) {
    if (auto ring = open_ring(file, out)) rings.push_back(*ring);
  }
  status = 0;
  std::uint32_t last_printed = 0;
  auto any_active = [&] {
    for (const ModelRing& r : rings) {
      if (r.active) return true;
    }
    return false;
  };
  while (any_active()) {
    ModelRing* chosen = nullptr;
    Key best{};
    for (ModelRing& r : rings) {
      if (!r.active) continue;
      const std::string& b = r.file->bytes;
      // A ring cut short fails when its turn reaches the missing entry, even while other rings
      // still have entries to give.
      if (r.position + kEntry > b.size()) {
        out += r.file->name + " : read error\n";
        r.active = false;
        continue;
      }
      Key key{static_cast<std::uint8_t>(b[r.position + 8]), u32(b, r.position + 4), u16(b, r.position + 10)};
      // A count of 0 takes the ring's last nonzero count plus one. The sum is not stored back, so
      // reading the same entry again at the next step gives the same key: after 2, a 0 reads as 3
      // each time.
      if (key.p == 0) {
        key.p = static_cast<std::uint8_t>(r.last_power_on + 1);
      } else {
        r.last_power_on = static_cast<std::uint8_t>(key.p);
      }
      if (chosen == nullptr || comes_first(key, best, o)) {
        chosen = &r;
        best = key;
      }
    }
    // Reached only when every ring still active failed in this very step. Rings that all failed on
    // opening never enter the loop and leave status 0.
    if (chosen == nullptr) {
      out += "System Error\n";
      status = 13;
      return out;
    }
    // Without power-on order all entries count as 255, so a single start line is printed, before
    // the first entry.
    const std::uint32_t p = o.unordered ? 255 : best.p;
    if (!o.filter || (p >= o.lower && p <= o.upper)) {
      // Only a rise prints a start line, but a fall is remembered too: 2, 1, 2 prints the line for
      // 2 twice.
      if (p > last_printed) out += power_on_line(static_cast<int>(p));
      last_printed = p;
      // An entry with time 0 can still bring a start line, though it prints no head.
      if (best.t != 0) {
        if (!o.no_heads) out += head_line(chosen->file->label, best.t, best.n, static_cast<int>(p));
        if (!o.hex && !o.no_heads) out += "\n";
      }
    }
    // The entry is used up even if the filter or a zero time kept it from being printed.
    if (--chosen->remaining == 0) chosen->active = false;
    chosen->position += kEntry;
    // Past the last slot the ring goes on at slot 0, right after the header.
    if (chosen->position > chosen->last_byte) chosen->position = 16;
  }
  return out;
}

std::vector<ModelOptions> option_sets() {
  std::vector<ModelOptions> sets(8);
  sets[1].args = {"-s"};
  sets[1].total_only = true;
  sets[2].args = {"-p-"};
  sets[2].unordered = sets[2].filter = true;
  sets[3].args = {"-p2"};
  sets[3].filter = true;
  sets[3].lower = sets[3].upper = 2;
  sets[4].args = {"-sp1-2"};
  sets[4].total_only = sets[4].filter = true;
  sets[4].lower = 1;
  sets[4].upper = 2;
  sets[5].args = {"-t"};
  sets[5].no_heads = true;
  sets[6].args = {"-c"};
  sets[6].hex = true;
  sets[7].args = {"-p-", "-s"};
  sets[7].unordered = sets[7].filter = sets[7].total_only = true;
  return sets;
}

// A ring of head-only entries: mostly consecutive sequence numbers rotated at a random slot,
// few distinct times and totals so that ties are common, power-on counts 0 to 3.
std::string random_ring(gen::Random& random) {
  const std::uint32_t count = 1 + random.below(6);
  const std::uint32_t rotation = random.below(count);
  // Starting at 0xFFFE lets rings of three or more entries run through the wrap to 0.
  const std::uint16_t start = static_cast<std::uint16_t>(random.chance(30) ? 0xFFFE : random.below(100));
  std::vector<Slot> slots(count);
  for (std::uint32_t i = 0; i < count; ++i) {
    Slot& slot = slots[(rotation + i) % count];
    slot.sequence = static_cast<std::uint16_t>(random.chance(85) ? start + i : random.next());
    slot.time = random.chance(15) ? 0 : 5 * random.below(4) + 1;
    slot.total = static_cast<std::uint16_t>(random.below(4));
    slot.power_on = static_cast<std::uint8_t>(random.below(4));
  }
  std::string bytes = ring_file(common::Storage::word_swapped, slots);
  // The new size runs from 16 to the full length, so the header stays whole and open_ring can read
  // the count.
  if (random.chance(25)) bytes.resize(16 + random.below(static_cast<std::uint32_t>(bytes.size() - 15)));
  return bytes;
}

TEST(MergeModel, ReadingEachEntryOncePrintsWhatReReadingPrints) {
  const std::pair<const char*, const char*> kinds[] = {
      {"s1drv", "DCMDTRC  "}, {"s1inter", "INTTRC   "}, {"s1down", "DOWNTRC  "}, {"s1luc", "LUCTRC   "},
      {"s1link", "LCMDTRC   "},
  };
  const std::vector<ModelOptions> sets = option_sets();
  gen::Random random(2024);
  for (int round = 0; round < 120; ++round) {
    test_support::TempDir dir;
    std::vector<ModelFile> files;
    const std::uint32_t count = 1 + random.below(5);
    for (std::uint32_t f = 0; f < count; ++f) {
      const auto& kind = kinds[random.below(5)];
      // The index as suffix keeps names distinct when two files are of the same kind.
      ModelFile file{std::string(kind.first) + "." + std::to_string(f), kind.second, random_ring(random)};
      dir.write(file.name, file.bytes);
      files.push_back(file);
    }
    // The 120 rounds go through the eight option sets in turn, 15 rounds each.
    const ModelOptions& options = sets[static_cast<std::size_t>(round) % sets.size()];
    std::vector<std::string> args = options.args;
    for (const ModelFile& file : files) args.push_back(file.name);
    int status = 0;
    const std::string expected = model_listing(files, options, status);
    const test_support::RunResult result = run_ringview(dir, args);
    ASSERT_EQ(result.out, expected) << "round " << round;
    ASSERT_EQ(result.status, status) << "round " << round;
  }
}

}  // namespace
}  // namespace ringview_test
