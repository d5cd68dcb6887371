/*
 * Builds one trace ring file in memory: the constructor writes the header, then the caller fills
 * slots with head and fill_body. The fillers here write fields at fixed offsets within the entry,
 * through helpers that add the slot's offset and leave byte order to MemoryImage. Call head before
 * fill_body: both write the event letter at offset 10, and some bodies depend on the letter that
 * fill_body draws. Fields that a filler passes over keep what the slot held, zero in a new image.
 */
#include "tools/gen/early_trace.hpp"

#include <array>

#include "tools/gen/trace_bodies.hpp"

namespace gen {

namespace {

constexpr std::size_t kDumpPrefixSize = 10;
constexpr std::size_t kHeaderSize = 16;

common::Storage storage_of(const EarlyTraceLayout& layout) {
  return layout.second_generation ? common::Storage::big_endian : common::Storage::little_endian;
}

std::size_t ring_base(const EarlyTraceLayout& layout) {
  return (layout.dump_prefix ? kDumpPrefixSize : 0) + kHeaderSize;
}

char start_or_end(Random& random) { return random.chance(50) ? 'S' : 'E'; }

// Command descriptor blocks a host sends: READ(10), WRITE(10), INQUIRY, TEST UNIT READY.
constexpr std::array<std::array<std::uint8_t, 2>, 4> kCommands = {{{0x28, 0x00}, {0x2A, 0x00}, {0x12, 0x00}, {0x00, 0x00}}};
// Negotiation words: narrow and wide synchronous rates, asynchronous, and one unknown period.
constexpr std::array<std::uint16_t, 8> kNegoWords = {0x5522, 0x5D22, 0x9701, 0x9F21, 0x3501, 0xA501, 0x5500, 0x1234};

// S and E entries use the same offsets for different fields, so the letter is drawn first and
// decides the layout.
void fill_host_command(EarlyTraceImage& ring, std::uint32_t slot, Random& random) {
  const char letter = start_or_end(random);
  ring.byte(slot, 10, static_cast<std::uint8_t>(letter));
  if (letter == 'S') {
    ring.byte(slot, 12, static_cast<std::uint8_t>(random.below(8)));   // initiator
    ring.byte(slot, 13, static_cast<std::uint8_t>(random.below(16)));  // target
    ring.byte(slot, 14, static_cast<std::uint8_t>(random.below(8)));   // LUN
    ring.byte(slot, 15, static_cast<std::uint8_t>(random.below(32)));  // queue tag
    ring.byte(slot, 16, 0x20);                                          // simple queue
    ring.byte(slot, 17, static_cast<std::uint8_t>(random.below(2)));   // port
    const auto& command = kCommands[random.below(kCommands.size())];
    ring.byte(slot, 20, command[0]);
    ring.byte(slot, 21, command[1]);
    if (command[0] == 0x28 || command[0] == 0x2A) {
      ring.word(slot, 22, random.next());
      // Bytes 7 and 8 of a READ(10) or WRITE(10) block are its transfer length, here 1 to 128
      // blocks.
      ring.byte(slot, 27, 0x00);
      ring.byte(slot, 28, static_cast<std::uint8_t>(1 + random.below(128)));
    }
  } else {
    ring.half(slot, 12, static_cast<std::uint16_t>(random.below(0x10000)));
    ring.byte(slot, 16, random.chance(85) ? 0x00 : 0x02);  // GOOD or CHECK CONDITION
    ring.byte(slot, 17, 0x00);                              // COMMAND COMPLETE
    ring.byte(slot, 18, static_cast<std::uint8_t>(random.below(4)));
    ring.half(slot, 20, kNegoWords[random.below(kNegoWords.size())]);
  }
}

void fill_interrupt(EarlyTraceImage& ring, std::uint32_t slot, Random& random) {
  const char letter = start_or_end(random);
  ring.byte(slot, 10, static_cast<std::uint8_t>(letter));
  ring.half(slot, 16, random.chance(90) ? 0x0602 : 0x0301);
  if (letter == 'S') {
    ring.word(slot, 20, random.below(0x10000));
    ring.word(slot, 24, random.below(256) << 24);
  } else {
    static constexpr std::array<std::uint32_t, 7> kEvents = {0x01, 0x06, 0x0A, 0x0D, 0x1A, 0x21, 0x23};
    // The draw below 40 can also give 0; the status is non-zero only beside a non-zero completion.
    const std::uint32_t completion = random.chance(80) ? 0 : random.below(40);
    const std::uint32_t status = completion == 0 ? 0 : random.below(16);
    ring.word(slot, 20, completion);
    ring.word(slot, 24, random.next());
    // For example, 2 from the first draw, event 0x1A and status 5 give 0x00021A50.
    ring.word(slot, 28, (random.below(4) << 16) | (kEvents[random.below(kEvents.size())] << 8) | (status << 4));
  }
}

// Module codes; the cache module "rch" writes most entries.
constexpr std::array<const char*, 8> kModules = {"rch", "rch", "rch", "rch", "rch", "hsc", "dsc", "trc"};
// 0x93 stands here twice, so about one module entry in five gets its special start or end layout.
constexpr std::array<std::uint8_t, 10> kCacheFunctions = {0x10, 0x11, 0x30, 0x40, 0x62, 0x73, 0x93, 0x93, 0xA0, 0xC5};

void fill_module(EarlyTraceImage& ring, std::uint32_t slot, Random& random) {
  const char letter = start_or_end(random);
  ring.byte(slot, 10, static_cast<std::uint8_t>(letter));
  ring.text(slot, 12, kModules[random.below(kModules.size())]);
  ring.half(slot, 16, static_cast<std::uint16_t>(random.below(0x1000)));
  const std::uint8_t function = kCacheFunctions[random.below(kCacheFunctions.size())];
  ring.byte(slot, 18, function);
  if (function == 0x93 && letter == 'S') {
    ring.word(slot, 20, random.below(5000));
    ring.byte(slot, 28, static_cast<std::uint8_t>(random.below(3)));   // mode
    ring.byte(slot, 29, static_cast<std::uint8_t>(random.below(8)));   // LUN
    ring.byte(slot, 30, static_cast<std::uint8_t>(random.below(16)));  // CDEV
    ring.byte(slot, 31, static_cast<std::uint8_t>(random.below(16)));  // RDEV
  } else if (function == 0x93) {
    ring.word(slot, 20, random.below(5000));
    ring.word(slot, 28, random.chance(80) ? 0 : 0xFFFFFFFF);  // 0 or -1
  } else {
    ring.word(slot, 20, random.next());
    ring.word(slot, 24, random.next());
    ring.word(slot, 28, random.next());
  }
}

// Repeated values are drawn more often: 0x62 about one time in three.
constexpr std::array<std::uint8_t, 6> kJobStates = {0x20, 0x43, 0x62, 0x62, 0x63, 0x80};
constexpr std::array<std::uint8_t, 4> kCause1 = {0x00, 0x00, 0x80, 0xC0};

void fill_job(EarlyTraceImage& ring, std::uint32_t slot, Random& random) {
  ring.byte(slot, 10, static_cast<std::uint8_t>(start_or_end(random)));
  ring.half(slot, 12, static_cast<std::uint16_t>(random.below(0x10000)));
  ring.word(slot, 16, 0x00001000 + random.below(0x1000));
  ring.byte(slot, 20, static_cast<std::uint8_t>(random.below(16)));
  ring.byte(slot, 21, static_cast<std::uint8_t>(1 + random.below(9)));
  ring.byte(slot, 22, kJobStates[random.below(kJobStates.size())]);
  ring.byte(slot, 24, kCause1[random.below(kCause1.size())]);
  const auto cause2 = static_cast<std::uint8_t>(random.below(8));
  ring.byte(slot, 25, cause2);
  // Offset 26 is written only for causes 2 and 3, each with its own range of values.
  if (cause2 == 2) ring.half(slot, 26, static_cast<std::uint16_t>(random.below(0x20)));
  if (cause2 == 3) ring.half(slot, 26, static_cast<std::uint16_t>(random.chance(70) ? random.below(4) : 0x4000));
  ring.byte(slot, 28, static_cast<std::uint8_t>(random.below(0x20)));
}

void fill_random(EarlyTraceImage& ring, std::uint32_t slot, Random& random) {
  ring.byte(slot, 10, static_cast<std::uint8_t>(start_or_end(random)));
  // Starting at 12 spares the power-on count that head put at offset 11.
  for (std::size_t b = 12; b < ring.layout().entry_size; ++b) ring.byte(slot, b, static_cast<std::uint8_t>(random.next()));
}

}  // namespace

// Sizes the image for the whole ring: a prefix and 8 entries of 32 bytes take 26 + 256 = 282
// bytes. entry_count is widened first so that the product is computed as std::size_t.
EarlyTraceImage::EarlyTraceImage(const EarlyTraceLayout& layout)
    : layout_(layout),
      image_(ring_base(layout) + std::size_t{layout.entry_count} * layout.entry_size, storage_of(layout)) {
  // With the prefix, the header words begin at offset 10, which is not word-aligned.
  // MemoryImage::word accepts that in big-endian storage but not in word-swapped storage, so the
  // prefix belongs to the second generation.
  const std::size_t header = ring_base(layout) - kHeaderSize;
  if (layout.dump_prefix) image_.text(0, "TRCDUMP-00");
  image_.word(header + 0, layout.oldest_entry_address);
  image_.word(header + 4, layout.entry_count);
  image_.word(header + 8, layout.entry_size);
  image_.word(header + 12, layout.write_position);
}

// slot must be below entry_count: MemoryImage grows on a write past its end, so a larger slot
// would lengthen the file.
std::size_t EarlyTraceImage::slot_offset(std::uint32_t slot) const {
  return ring_base(layout_) + std::size_t{slot} * layout_.entry_size;
}

void EarlyTraceImage::head(std::uint32_t slot, const EarlyHead& head) {
  half(slot, 0, head.sequence_number);
  word(slot, 4, head.time_ms);
  half(slot, 8, head.time_us);
  byte(slot, 10, static_cast<std::uint8_t>(head.event_letter));
  byte(slot, 11, head.power_on_count);
}

// The interrupt and module fillers write up to offset 31 without looking at entry_size, so their
// entries need at least 32 bytes or they run into the next slot. The error and obstacle fillers
// check the size themselves.
void EarlyTraceImage::fill_body(std::uint32_t slot, EarlyKind kind, Random& random) {
  switch (kind) {
    case EarlyKind::hcmd:
      return fill_host_command(*this, slot, random);
    case EarlyKind::interrupt:
      return fill_interrupt(*this, slot, random);
    case EarlyKind::module:
      return fill_module(*this, slot, random);
    case EarlyKind::job:
      return fill_job(*this, slot, random);
    // The error and obstacle fillers write no event letter, so it is set here. They take the image
    // and the slot's offset in it, not the slot number.
    case EarlyKind::error:
      byte(slot, 10, static_cast<std::uint8_t>(start_or_end(random)));
      return fill_early_error_body(image_, slot_offset(slot), layout_.entry_size, layout_.second_generation, random);
    case EarlyKind::obstacle:
      byte(slot, 10, static_cast<std::uint8_t>(start_or_end(random)));
      return fill_early_obstacle_body(image_, slot_offset(slot), layout_.entry_size, layout_.second_generation, random);
    // dcmd, ssb, down and luc have no layout of their own and get random bytes.
    default:
      return fill_random(*this, slot, random);
  }
}

}  // namespace gen
