// Obstacle trace bodies: failures spread over the detectors and failed parts, with the drive,
// path, loop, drive maps and copy pair that their decoder names, and the RTC tail of the moment.
#include <iterator>

#include "ringview/obstacle_layout.hpp"
#include "tools/gen/trace_bodies.hpp"

namespace gen {
namespace {

using namespace ringview::obstacle;

constexpr std::uint8_t kDriveDetector = 0x01;
constexpr std::uint8_t kDriveControlDetector = 0x04;
constexpr std::uint8_t kHostInterfaceDetector = 0x10;
constexpr std::uint8_t kMpuDetector = 0x40;

// One kind of failure the sample shows: who detects it, the failed part, and detail codes that
// the part really reports (a code without a name now and then, as real dumps have). The weight
// makes the failures whose lines carry drives, paths, drive maps and pairs come up more often.
struct Failure {
  std::uint8_t weight;
  std::uint8_t detector;
  std::uint8_t failed_part;
  std::uint8_t details[6];
  std::uint8_t detail_count;
};

const Failure failures[] = {
    {3, kDriveDetector, 0x00, {0x00}, 1},
    {4, kDriveControlDetector, 0x01, {0x02, 0x06, 0x11, 0x1f, 0xf2, 0xf4}, 6},
    {1, kDriveControlDetector, 0x02, {0x05, 0x0f, 0x11}, 3},
    {1, kDriveControlDetector, 0x03, {0x12, 0x24}, 2},
    {1, kMpuDetector, 0x05, {0x03, 0x07, 0x0c}, 3},
    {1, kMpuDetector, 0x06, {0x00, 0x20, 0x34}, 3},
    {4, kMpuDetector, kMpuPart, {kDriveChangeDetail}, 1},
    {1, kMpuDetector, kMpuPart, {0x00, 0x02, 0x42, 0x86}, 4},
    {1, kMpuDetector, 0x08, {0x04, 0x10}, 2},
    {1, kMpuDetector, 0x0d, {0x01, 0x02}, 2},
    {1, kHostInterfaceDetector, 0x0e, {0x08, 0x17}, 2},
    {1, kHostInterfaceDetector, 0x0f, {0x04, 0x41}, 2},
    {1, kHostInterfaceDetector, 0x10, {0x01, 0x82, 0x86, 0xa1}, 4},
    {1, kMpuDetector, 0x11, {0x10, 0x22, 0x87, 0xa0, 0xe9, 0x62}, 6},
    {1, kMpuDetector, 0x12, {0x06, 0x0a}, 2},
    {5, kMpuDetector, kMicro2Part, {kPairChangeDetail}, 1},
    {1, kMpuDetector, kMicro2Part, {0x01, 0x81}, 2},
    {1, kMpuDetector, 0x14, {0x00, 0x09}, 2},
    {1, kDriveControlDetector, 0x16, {0x01, 0x20, 0x90}, 3},
    {1, kDriveControlDetector, 0x17, {0x01, 0x1b, 0x30}, 3},
    {1, kHostInterfaceDetector, 0x20, {0x31, 0xa6}, 2},
    {1, kDriveControlDetector, 0x21, {0xf3}, 1},
    {1, kHostInterfaceDetector, 0x22, {0xf0}, 1},
    {1, kHostInterfaceDetector, 0x23, {0x01, 0x5a}, 2},
};

constexpr std::uint32_t total_weight() {
  std::uint32_t sum = 0;
  for (const Failure& failure : failures) sum += failure.weight;
  return sum;
}

// The failure that a draw below total_weight() falls on.
const Failure& failure_at(std::uint32_t point) {
  for (const Failure& failure : failures) {
    if (point < failure.weight) return failure;
    point -= failure.weight;
  }
  return failures[0];
}

// Drive sense data: key, then code and qualifier, as drives report them.
const std::uint8_t drive_senses[][3] = {
    {0x03, 0x11, 0x00},
    {0x04, 0x44, 0x00},
    {0x01, 0x18, 0x01},
    {0x06, 0x29, 0x00},
    {0x0b, 0x47, 0x00},
};

// Writes into the body only, never over the common head or past the entry.
class Body {
 public:
  Body(MemoryImage& image, std::size_t at, std::uint32_t entry_size) : image_(image), at_(at), size_(entry_size) {}

  void byte(std::size_t b, std::uint8_t v) {
    if (b >= 12 && b < size_) image_.byte(at_ + b, v);
  }
  void word(std::size_t w, std::uint32_t v) {
    if (w >= 12 && w + 4 <= size_) image_.word(at_ + w, v);
  }
  std::uint32_t size() const { return size_; }

 private:
  MemoryImage& image_;
  std::size_t at_;
  std::uint32_t size_;
};

std::uint8_t packed_decimal(std::uint32_t v) { return static_cast<std::uint8_t>(((v / 10) << 4) | (v % 10)); }

void write_rtc_tail(Body& body, Random& random) {
  if (body.size() < kRtcTailSize) return;
  const std::size_t tail = body.size() - kRtcTailSize;
  const std::uint32_t date_time[6] = {1 + random.below(9), 1 + random.below(12), 1 + random.below(28),
                                      random.below(24),    random.below(60),     random.below(60)};
  for (std::size_t i = 0; i < 6; ++i) body.byte(tail + i, packed_decimal(date_time[i]));
}

// Bits 0..23 are the drives: a map of present drives and one with a drive or two come or gone.
void write_drive_maps(Body& body, Random& random) {
  const std::uint32_t before = random.next() & 0x00FFFFFF;
  std::uint32_t after = before ^ (1u << random.below(24));
  if (random.chance(30)) after ^= 1u << 20;
  body.word(kFirstDriveMap, before);
  body.word(kSecondDriveMap, after);
}

void write_pair(Body& body, Random& random) {
  body.byte(kLunByte, static_cast<std::uint8_t>(random.below(64)));
  body.byte(kPartnerLunByte, static_cast<std::uint8_t>(64 + random.below(64)));
  // Mostly pairs that were copying; now and then a state or copy kind without a name.
  const std::uint32_t draw = random.next();
  const bool copying = draw % 100 < 60;
  body.byte(kPairStateByte, copying ? kCopyingPairState : static_cast<std::uint8_t>((draw / 100) % 6));
  body.byte(kCopyKindByte, static_cast<std::uint8_t>(1 + (draw / 600) % 7));
}

}  // namespace

void fill_obstacle_body(MemoryImage& image, std::size_t at, std::uint32_t entry_size, Random& random) {
  Body body(image, at, entry_size);
  for (std::size_t b = 12; b < entry_size; ++b) body.byte(b, 0);

  // Failure and detail come from one draw: two draws in a row pick details too alike.
  const std::uint32_t draw = random.next();
  constexpr std::uint32_t kTotalWeight = total_weight();
  const Failure& failure = failure_at(draw % kTotalWeight);
  const std::uint8_t detail = failure.details[(draw / kTotalWeight) % failure.detail_count];
  body.word(kJcbAddress, 0x00400000 + 0x40 * random.below(0x4000));
  const std::uint32_t cdev = random.below(6);
  const std::uint32_t rdev = random.below(4);
  body.byte(kDriveByte, static_cast<std::uint8_t>((cdev << 4) | rdev));
  body.byte(kPathByte, static_cast<std::uint8_t>(random.below(2)));
  body.byte(kLoopByte, static_cast<std::uint8_t>(random.below(2)));
  body.byte(kResetPathByte, static_cast<std::uint8_t>(random.below(2)));
  const std::uint8_t* sense = drive_senses[random.below(static_cast<std::uint32_t>(std::size(drive_senses)))];
  for (std::size_t i = 0; i < 3; ++i) body.byte(kSenseBytes + i, sense[i]);
  if (failure.failed_part == kMpuPart && detail == kDriveChangeDetail) write_drive_maps(body, random);
  if (failure.failed_part == kMicro2Part && detail == kPairChangeDetail) write_pair(body, random);

  body.byte(kDetectorByte, failure.detector);
  body.byte(kFailedPartByte, failure.failed_part);
  body.byte(kExtraCodeByte, static_cast<std::uint8_t>(random.chance(70) ? 0 : random.below(4)));
  body.byte(kDetailByte, detail);
  write_rtc_tail(body, random);
}

void write_planted_obstacle(MemoryImage& image, std::size_t at, std::uint32_t entry_size,
                            const PlantedObstacle& obstacle) {
  Body body(image, at, entry_size);
  for (std::size_t b = 12; b < entry_size; ++b) body.byte(b, 0);
  body.word(kJcbAddress, 0x00400000);
  body.byte(kDriveByte, static_cast<std::uint8_t>((obstacle.cdev << 4) | (obstacle.rdev & 0x0F)));
  body.byte(kDetectorByte, obstacle.detector);
  body.byte(kFailedPartByte, obstacle.failed_part);
  body.byte(kDetailByte, obstacle.detail);
  // The moment of the story, 2026-12-22 13:05:12, in the packed decimal of the rtc tail.
  const std::uint8_t moment[6] = {0x26, 0x12, 0x22, 0x13, 0x05, 0x12};
  if (entry_size >= kRtcTailSize) {
    for (std::size_t i = 0; i < 6; ++i) body.byte(entry_size - kRtcTailSize + i, moment[i]);
  }
}

}  // namespace gen
