// The trace and GIJI blocks of controller memory, with rings that have wrapped.
#include <algorithm>
#include <array>
#include <string_view>

#include "tools/gen/trace_bodies.hpp"
#include "tools/gen/web_dump.hpp"

namespace gen {

namespace {

// Fills trace and GIJI blocks with rings laid back to back in the order of two tables. write_rings
// passes the running offset from ring to ring and takes planted entries for s1err or s1fail when
// the story gives them, seeded noise otherwise. write_trace_block puts its closing areas behind
// the offset it gets back, so a changed count, size or row order moves what follows.
constexpr std::array trace_rings = {
    RingShape{"s1inter", 512, 64},  RingShape{"s1host", 512, 128},  RingShape{"s1drv", 512, 128},
    RingShape{"s1module", 1024, 64}, RingShape{"s1job", 512, 64},    RingShape{"s1ssb", 256, 128},
    RingShape{"s1err", 512, 128},   RingShape{"s1fail", 128, 256},  RingShape{"s1down", 64, 64},
    RingShape{"s1luc", 128, 64},    RingShape{"s1link", 128, 64},   RingShape{"s1fend", 256, 64},
    RingShape{"s1onope", 64, 64},   RingShape{"s1bobs", 128, 128},  RingShape{"s1blink", 128, 64},
    RingShape{"s1bmodu", 256, 64},  RingShape{"s1fcint", 256, 64},  RingShape{"s1fcmodu", 256, 64},
};
static_assert(trace_rings.size() == 18);

constexpr std::array giji_rings = {
    RingShape{"s1gijif", 256, 64}, RingShape{"s1premf", 256, 64}, RingShape{"s1easyf", 128, 128},
    RingShape{"s1beasyf", 128, 128}, RingShape{"s1preof", 256, 64},
};
static_assert(giji_rings.size() == 5);

constexpr char event_letters[] = "SEQRCD";

void fill_body(MemoryImage& image, std::size_t entry, const RingShape& ring, Random& random) {
  const std::string name = ring.name;
  if (name == "s1err") return fill_error_body(image, entry, ring.entry_size, random);
  if (name == "s1fail") return fill_obstacle_body(image, entry, ring.entry_size, random);
  // The first 12 bytes of an entry are the head that write_ring fills in. A 64-byte entry thus
  // gets (64 - 12) / 4 = 13 noise words.
  for (std::size_t b = 12; b < ring.entry_size; b += 4) image.word(entry + b, random.next());
}

// A ring that has wrapped: the oldest entry sits at a random slot, some slots may be unused.
std::size_t write_ring(MemoryImage& image, std::size_t at, const RingShape& ring, int controller, Random& random) {
  const std::uint32_t oldest = random.below(ring.entry_count);
  // At least three quarters of the slots are used: with 512 slots the draw takes off 0 to 128,
  // leaving 384 to 512. Unused slots lie between the newest entry and the oldest.
  const std::uint32_t written = ring.entry_count - random.below(ring.entry_count / 4 + 1);
  // Keeps bits 4 to 19 of the offset: a ring at 9967360 (0x981700) gets 0x98181700, and rings a
  // multiple of 1 MiB apart share the value.
  image.word(at, 0x98100000u + static_cast<std::uint32_t>(at & 0xFFFF0));
  image.word(at + 4, ring.entry_count);
  image.word(at + 8, ring.entry_size);
  image.word(at + 12, 0);
  std::uint32_t time_ms = 3600000 + random.below(60000);
  std::uint16_t sequence = static_cast<std::uint16_t>(random.next());
  std::uint16_t total = static_cast<std::uint16_t>(random.next());
  for (std::uint32_t i = 0; i < written; ++i) {
    // With 512 slots and the oldest at 500, entry 12 wraps round to slot 0.
    const std::size_t entry = at + 16 + std::size_t{(oldest + i) % ring.entry_count} * ring.entry_size;
    image.half(entry, sequence++);
    image.half(entry + 2, 0);
    image.word(entry + 4, time_ms);
    image.half(entry + 8, total);
    // The array also holds the closing null, so its size less one leaves the six letters to draw
    // from.
    image.byte(entry + 10, static_cast<std::uint8_t>(event_letters[random.below(sizeof event_letters - 1)]));
    image.byte(entry + 11, static_cast<std::uint8_t>(2 + controller));
    fill_body(image, entry, ring, random);
    time_ms += 1 + random.below(250);
    total = static_cast<std::uint16_t>(total + 1 + random.below(3));
  }
  return at + 16 + std::size_t{ring.entry_count} * ring.entry_size;
}

// A ring that holds the planted entries alone, oldest in slot 0, one second apart; the other
// slots were never written.
template <typename Planted, typename Writer>
std::size_t write_planted_ring(MemoryImage& image, std::size_t at, const RingShape& ring, int controller,
                               const std::vector<Planted>& planted, Writer write_body) {
  image.word(at, 0x98100000u + static_cast<std::uint32_t>(at & 0xFFFF0));
  image.word(at + 4, ring.entry_count);
  image.word(at + 8, ring.entry_size);
  image.word(at + 12, 0);
  // Entries past the last slot are dropped, as they would run into the next ring. No Random comes
  // in here, so a planted ring does not vary with the seed.
  const std::size_t count = std::min<std::size_t>(planted.size(), ring.entry_count);
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t entry = at + 16 + i * ring.entry_size;
    image.half(entry, static_cast<std::uint16_t>(i));
    image.word(entry + 4, static_cast<std::uint32_t>(3600000 + 1000 * i));
    image.half(entry + 8, static_cast<std::uint16_t>(1 + i));
    image.byte(entry + 11, static_cast<std::uint8_t>(2 + controller));
    write_body(image, entry, ring.entry_size, planted[i]);
  }
  return at + 16 + std::size_t{ring.entry_count} * ring.entry_size;
}

std::size_t write_rings(MemoryImage& image, std::size_t at, std::span<const RingShape> rings, int controller,
                        const BlockStory& story, Random& random) {
  for (const RingShape& ring : rings) {
    const std::string_view name = ring.name;
    // An empty list differs from an unset one: it gives a ring with a header and no entries, while
    // an unset one falls through to noise.
    if (name == "s1err" && story.errors) {
      at = write_planted_ring(image, at, ring, controller, *story.errors, &write_planted_error);
    } else if (name == "s1fail" && story.obstacles) {
      at = write_planted_ring(image, at, ring, controller, *story.obstacles, &write_planted_obstacle);
    } else {
      at = write_ring(image, at, ring, controller, random);
    }
  }
  return at;
}

}  // namespace

// The hardware-status area: two records whose bytes 9 and 10 lie as the file holds them.
void write_hard_area(MemoryImage& image, std::size_t at, HardFlag hard, Random& random) {
  for (std::size_t record = 0; record < 2; ++record) {
    const std::size_t head = at + record * hard_record_bytes;
    // The mask holds each noise byte to 0x3F or less, so neither 'L' (0x4C) nor 'N' (0x4E) can
    // come up by chance. The noise also covers bytes 9 and 10, so the flags must be written after
    // it.
    for (std::size_t b = 0; b < 64; b += 4) image.word(head + b, random.next() & 0x3F3F3F3F);
    image.raw(head + 9, {static_cast<std::uint8_t>(hard == HardFlag::flagged ? 'L' : 'N')});
    image.raw(head + 10, {static_cast<std::uint8_t>(record == 0 ? 'L' : 'N')});
  }
}

std::span<const RingShape> trace_block_rings() { return trace_rings; }
std::span<const RingShape> giji_block_rings() { return giji_rings; }

void write_trace_block(MemoryImage& image, std::size_t at, int controller, HardFlag hard, Random& random) {
  write_trace_block(image, at, controller, noise_block(hard), random);
}

void write_trace_block(MemoryImage& image, std::size_t at, int controller, const BlockStory& story, Random& random) {
  // With their headers the 18 rings take 508192 bytes; the closing areas bring that to 585248 of
  // the block's 1534288.
  std::size_t detach = write_rings(image, at, trace_rings, controller, story, random);
  for (std::size_t b = 0; b < detach_area_bytes; b += 256) image.word(detach + b, random.next());
  write_hard_area(image, detach + detach_area_bytes, story.hard, random);
  const std::size_t hreginf = detach + detach_area_bytes + hard_area_bytes;
  for (std::size_t b = 0; b < 2 * hreginf_area_bytes; b += 4) image.word(hreginf + b, 0xDEADBEEF);
  image.raw(at + trace_block_bytes - 1, {0});  // the block's full length, whatever the rings use
}

void write_giji_block(MemoryImage& image, std::size_t at, int controller, Random& random) {
  // No GIJI ring is named s1err or s1fail, so the story has no effect here. The rings end 82000
  // bytes into the block.
  write_rings(image, at, giji_rings, controller, BlockStory{}, random);
  image.raw(at + giji_block_bytes - 1, {0});
}

}  // namespace gen
