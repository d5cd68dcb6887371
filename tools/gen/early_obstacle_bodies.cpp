// Obstacle trace bodies of the earlier generations: failures of every part, with detail codes
// spread over each part's detail table, drive positions and drive changes.
#include <iterator>

#include "tools/gen/trace_bodies.hpp"

namespace gen {
namespace {

struct CodeRun {
  std::uint8_t first;
  std::uint8_t last;
};

// The detail codes that a failed part reports, as runs.
struct FailedPart {
  std::uint8_t part;
  std::uint8_t detector;
  const CodeRun* runs;
  std::size_t run_count;
};

constexpr CodeRun kAnyDetail[] = {{0x00, 0xFF}};
constexpr CodeRun kDSpc[] = {{0x00, 0x19}, {0x20, 0x21}};
constexpr CodeRun kDDma[] = {{0x00, 0x0E}};
constexpr CodeRun kDrr[] = {{0x00, 0x30}};
constexpr CodeRun kCache[] = {{0x00, 0x0F}};
constexpr CodeRun kMpu[] = {{0x00, 0x1A}, {0x30, 0x37}, {0x06, 0x06}};
constexpr CodeRun kHDma[] = {{0x00, 0x0C}};
constexpr CodeRun kHSpc[] = {{0x01, 0x22}};
constexpr CodeRun kMicroHost[] = {{0x01, 0x18}, {0x81, 0x91}};
constexpr CodeRun kMicroArray[] = {{0x00, 0x1D}, {0x20, 0x23}, {0x30, 0x49}, {0x50, 0x5C}, {0x80, 0x98},
                                   {0xA0, 0xA5}, {0xB4, 0xB4}, {0xC0, 0xC8}, {0xD0, 0xD0}, {0xD4, 0xD4},
                                   {0xE0, 0xF8}, {0xFF, 0xFF}};
constexpr CodeRun kMicroSvp[] = {{0x01, 0x09}};
constexpr CodeRun kFfc[] = {{0x00, 0x04}, {0x10, 0x10}, {0x20, 0x27}, {0x30, 0x32}, {0x40, 0x47},
                            {0x50, 0x50}, {0x60, 0x60}, {0xE0, 0xE1}, {0xF0, 0xF4}, {0x80, 0x86},
                            {0x90, 0x96}, {0xA0, 0xA6}, {0xB0, 0xB6}, {0xC0, 0xC0}};
constexpr CodeRun kPdCtl[] = {{0x00, 0x06}, {0x09, 0x1C}, {0xFF, 0xFF}};
constexpr CodeRun kMicroFc[] = {{0x00, 0x01}, {0xF0, 0xF1}};

template <std::size_t N>
constexpr FailedPart part(std::uint8_t code, std::uint8_t detector, const CodeRun (&runs)[N]) {
  return {code, detector, runs, N};
}

constexpr FailedPart kFailedParts[] = {
    part(0x00, 0x01, kAnyDetail),  part(0x01, 0x04, kDSpc),       part(0x02, 0x04, kDDma),
    part(0x03, 0x04, kDrr),        part(0x05, 0x40, kCache),      part(0x07, 0x40, kMpu),
    part(0x0E, 0x10, kHDma),       part(0x0F, 0x10, kHSpc),       part(0x10, 0x10, kMicroHost),
    part(0x11, 0x40, kMicroArray), part(0x12, 0x40, kMicroSvp),   part(0x13, 0x40, kAnyDetail),
    part(0x14, 0x40, kAnyDetail),  part(0x20, 0x10, kFfc),        part(0x21, 0x10, kPdCtl),
    part(0x22, 0x10, kMicroFc),
};

std::uint8_t pick_detail(const FailedPart& failed, Random& random) {
  const CodeRun& run = failed.runs[random.below(static_cast<std::uint32_t>(failed.run_count))];
  return static_cast<std::uint8_t>(run.first + random.below(run.last - run.first + 1u));
}

// A drive of the array: CDEV 0-4 with RDEV 0-3, or the drive at CDEV 4, RDEV 4 (bit 20).
unsigned pick_drive_bit(Random& random) { return random.below(21); }

// Writes the fields of one obstacle entry that lie inside it: a slot shorter than the body
// keeps only its first fields.
class EntryWriter {
 public:
  EntryWriter(MemoryImage& image, std::size_t at, std::uint32_t entry_size) : image_(image), at_(at), size_(entry_size) {}
  void byte(std::size_t offset, std::uint8_t v) {
    if (offset < size_) image_.byte(at_ + offset, v);
  }
  void word(std::size_t offset, std::uint32_t v) {
    if (offset + 4 <= size_) image_.word(at_ + offset, v);
  }

 private:
  MemoryImage& image_;
  std::size_t at_;
  std::size_t size_;
};

}  // namespace

void fill_early_obstacle_body(MemoryImage& image, std::size_t at, std::uint32_t entry_size,
                              bool /*second_generation*/, Random& random) {
  // The image holds the generation's byte order.
  EntryWriter entry(image, at, entry_size);
  const FailedPart& failed = kFailedParts[random.below(static_cast<std::uint32_t>(std::size(kFailedParts)))];
  const std::uint8_t detector = random.chance(80) ? failed.detector : 0x40;
  const std::uint8_t detail = random.chance(3) ? static_cast<std::uint8_t>(random.next()) : pick_detail(failed, random);

  entry.word(12, 0x00C00000u + random.below(0x4000) * 0x40);  // the JCB in controller memory
  entry.byte(41, static_cast<std::uint8_t>(random.below(5) << 4 | random.below(4)));
  entry.byte(49, static_cast<std::uint8_t>(random.below(16)));  // sense key, code and qualifier
  entry.byte(50, static_cast<std::uint8_t>(random.below(0x50)));
  entry.byte(51, static_cast<std::uint8_t>(random.below(8)));

  // The installed drives before and after a change: one or two drives came or went.
  const std::uint32_t installed = random.next() & 0x001FFFFF;
  std::uint32_t after = installed;
  for (std::uint32_t changes = 1 + random.below(2); changes > 0; --changes) after ^= std::uint32_t{1} << pick_drive_bit(random);
  entry.word(52, installed);
  entry.word(60, after);

  entry.byte(84, detector);
  entry.byte(85, failed.part);
  entry.byte(86, static_cast<std::uint8_t>(random.below(4)));
  entry.byte(87, detail);
}

}  // namespace gen
