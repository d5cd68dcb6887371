#include "tools/gen/trace_sample_bodies.hpp"

#include <array>
#include <iterator>

#include "tools/gen/trace_bodies.hpp"

namespace gen {
namespace {

template <typename T, std::size_t N>
const T& pick(const T (&rows)[N], Random& random) {
  return rows[random.below(static_cast<std::uint32_t>(N))];
}

std::uint8_t packed_decimal(std::uint32_t v) { return static_cast<std::uint8_t>((v / 10) << 4 | (v % 10)); }

// SCSI command blocks as hosts send them; the length bytes are filled in per entry.
struct CommandBlock {
  std::uint8_t opcode;
  std::size_t length;  // 6 or 10 bytes; the rest of the 12 is zero
  bool addressed;      // carries an LBA and a transfer length
};

constexpr CommandBlock command_blocks[] = {
    {0x28, 10, true},   // READ(10)
    {0x28, 10, true},
    {0x2A, 10, true},   // WRITE(10)
    {0x2A, 10, true},
    {0x12, 6, false},   // INQUIRY
    {0x00, 6, false},   // TEST UNIT READY
    {0x03, 6, false},   // REQUEST SENSE
    {0x25, 10, false},  // READ CAPACITY(10)
    {0x1A, 6, false},   // MODE SENSE(6)
    {0x2F, 10, true},   // VERIFY(10)
};

// SCSI status bytes: GOOD most of the time.
constexpr std::uint8_t statuses[] = {0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0x08, 0x18};

void write_command(TraceFile& file, std::size_t slot, Random& random) {
  const CommandBlock& block = pick(command_blocks, random);
  file.byte(slot, 12, static_cast<std::uint8_t>(random.below(4)));       // I: initiator
  file.byte(slot, 13, static_cast<std::uint8_t>(random.below(16)));      // T: target
  file.byte(slot, 14, static_cast<std::uint8_t>(random.below(8)));       // L: LUN
  file.byte(slot, 15, static_cast<std::uint8_t>(random.below(32)));      // Q: queue tag
  file.byte(slot, 16, static_cast<std::uint8_t>(random.chance(80) ? 0x20 : 0x22));
  file.byte(slot, 17, static_cast<std::uint8_t>(random.below(2)));       // P: host port
  std::array<std::uint8_t, 12> cdb{};
  cdb[0] = block.opcode;
  if (block.addressed) {
    const std::uint32_t lba = random.next() & 0x00FFFFF8;
    for (std::size_t i = 0; i < 4; ++i) cdb[2 + i] = static_cast<std::uint8_t>(lba >> (24 - 8 * i));
    cdb[8] = static_cast<std::uint8_t>(8 << random.below(5));
  } else if (block.opcode == 0x12) {
    cdb[4] = 0x24;
  } else if (block.opcode == 0x03) {
    cdb[4] = 0x12;
  } else if (block.opcode == 0x1A) {
    cdb[2] = 0x3F;
    cdb[4] = 0xC0;
  }
  for (std::size_t i = 0; i < cdb.size(); ++i) file.byte(slot, 20 + i, cdb[i]);
}

void write_status(TraceFile& file, std::size_t slot, Random& random) {
  file.half(slot, 12, static_cast<std::uint16_t>(random.next()));
  file.byte(slot, 16, pick(statuses, random));
  file.byte(slot, 17, 0x00);  // COMMAND COMPLETE
  file.byte(slot, 18, static_cast<std::uint8_t>(random.chance(80) ? 0 : 1 << random.below(8)));
  file.half(slot, 20, static_cast<std::uint16_t>(random.below(0x200)));
}

// The module codes as stored in word-swapped files; "hcr" is the one the engineer reads.
constexpr std::array<char, 3> module_codes[] = {
    {'h', 'c', 'r'}, {'h', 'c', 'r'}, {'h', 'c', 'r'}, {'h', 'c', 'r'},
    {'d', 'm', 'c'}, {'f', 'c', 'r'}, {'m', 's', 'r'}, {'c', 'r', 't'},
};

// Module events: the two named ones, the dirty count event and one the table lacks.
constexpr std::uint8_t module_events[] = {0x01, 0x02, 0x93, 0x93, 0x93, 0x10};

void write_dirty_count(TraceFile& file, std::size_t slot, bool start, Random& random) {
  file.word(slot, 20, random.below(5000));
  if (start) {
    file.byte(slot, 28, static_cast<std::uint8_t>(random.below(4)));   // mode
    file.byte(slot, 29, static_cast<std::uint8_t>(random.below(16)));  // LUN
    file.byte(slot, 30, static_cast<std::uint8_t>(random.below(16)));  // CDEV
    file.byte(slot, 31, static_cast<std::uint8_t>(random.below(16)));  // RDEV
  } else {
    file.word(slot, 28, random.chance(80) ? 0 : 0xFFFFFFFF);  // returned value, -1 on failure
  }
}

// Job states, mostly the common ones, and one the table lacks.
constexpr std::uint8_t job_states[] = {0x80, 0x80, 0x62, 0x62, 0x43, 0x20, 0x63, 0x64, 0x41, 0x61, 0x68, 0x33};
constexpr std::uint8_t first_causes[] = {0x00, 0x00, 0x00, 0x80, 0x40, 0x20, 0xC0, 0x10, 0x08, 0x04, 0x01};
constexpr std::uint16_t released_resources[] = {0x0000, 0x0001, 0x0002, 0x0003, 0x0004, 0x4000, 0x8000};

}  // namespace

std::uint8_t host_command_letter(std::size_t n, Random& random) {
  if (random.chance(5)) return 'R';  // a letter the decoder does not know
  return n % 2 == 0 ? 'S' : 'E';
}

std::uint8_t module_letter(std::size_t n, Random&) { return n % 2 == 0 ? 'S' : 'E'; }

std::uint8_t no_letter(std::size_t, Random&) { return 0; }

void write_host_command_body(TraceFile& file, std::size_t slot, std::size_t n, Random& random) {
  if (n % 2 == 0) {
    write_command(file, slot, random);
  } else {
    write_status(file, slot, random);
  }
}

void write_module_body(TraceFile& file, std::size_t slot, std::size_t n, Random& random) {
  // The controller keeps the name at 13..15 so that a word-swapped dump shows it at 12..14.
  const auto& code = pick(module_codes, random);
  for (std::size_t i = 0; i < code.size(); ++i) file.byte(slot, 15 - i, static_cast<std::uint8_t>(code[i]));
  file.half(slot, 16, static_cast<std::uint16_t>(random.below(0x100)));
  const std::uint8_t event = pick(module_events, random);
  file.byte(slot, 18, event);
  if (event == 0x93) {
    write_dirty_count(file, slot, n % 2 == 0, random);
    return;
  }
  for (std::size_t w = 20; w <= 28; w += 4) file.word(slot, w, random.next());
}

void write_job_body(TraceFile& file, std::size_t slot, std::size_t, Random& random) {
  file.half(slot, 12, static_cast<std::uint16_t>(random.below(0x400)));
  file.word(slot, 16, 0x00300000 + 0x100 * random.below(0x800));
  file.byte(slot, 20, static_cast<std::uint8_t>(random.chance(95) ? 1 + random.below(16) : 0x20));
  file.byte(slot, 21, static_cast<std::uint8_t>(random.below(4)));
  const std::uint8_t state = pick(job_states, random);
  file.byte(slot, 22, state);
  file.byte(slot, 24, pick(first_causes, random));
  const std::uint8_t second = static_cast<std::uint8_t>(random.below(9));
  file.byte(slot, 25, second);
  if (second == 3) file.half(slot, 26, pick(released_resources, random));
  if (second == 2) file.half(slot, 26, static_cast<std::uint16_t>(random.chance(30) ? 0 : random.below(0x40)));
  file.byte(slot, 28, static_cast<std::uint8_t>(state == 0x62 ? 1 + random.below(0x3F) : 0));
}

void write_ssb_body(TraceFile& file, std::size_t slot, std::size_t, Random& random) {
  const std::size_t size = file.entry_size();
  for (std::size_t w = 12; w + 4 <= size - 16; w += 4) file.word(slot, w, random.chance(50) ? 0 : random.next());
  const std::uint32_t date_time[6] = {1 + random.below(9), 1 + random.below(12), 1 + random.below(28),
                                      random.below(24),    random.below(60),     random.below(60)};
  for (std::size_t i = 0; i < 6; ++i) file.byte(slot, size - 16 + i, packed_decimal(date_time[i]));
}

void write_error_sample_body(TraceFile& file, std::size_t slot, std::size_t, Random& random) {
  fill_error_body(file.image(), file.at(slot), file.entry_size(), random);
}

void write_obstacle_sample_body(TraceFile& file, std::size_t slot, std::size_t, Random& random) {
  fill_obstacle_body(file.image(), file.at(slot), file.entry_size(), random);
}

void write_noise_body(TraceFile& file, std::size_t slot, std::size_t, Random& random) {
  for (std::size_t w = 12; w + 4 <= file.entry_size(); w += 4) file.word(slot, w, random.next());
}

}  // namespace gen
