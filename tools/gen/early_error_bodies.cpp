// Error trace bodies of the earlier generations: message codes spread over every message of the
// catalogue, with parameters of the kind each message shows.
#include <iterator>

#include "tools/gen/trace_bodies.hpp"

namespace gen {
namespace {

enum class Parameters : std::uint8_t {
  numbers,    // unit, drive or LU numbers: A and B small
  decimal,    // a two-digit decimal code in A, or 0xFF for none
  character,  // a hexadecimal digit character in A
};

// Runs of message numbers that hold a message, by kind, and the parameters their texts show.
struct MessageRun {
  std::uint8_t kind;
  std::uint8_t first;
  std::uint8_t last;
  Parameters parameters;
};

constexpr MessageRun kMessageRuns[] = {
    {1, 0x01, 0x09, Parameters::numbers},   {1, 0x0D, 0x22, Parameters::numbers},
    {1, 0x23, 0x23, Parameters::decimal},   {1, 0x24, 0x25, Parameters::numbers},
    {2, 0x01, 0x23, Parameters::numbers},   {2, 0x24, 0x2B, Parameters::character},
    {3, 0x01, 0x2E, Parameters::numbers},   {3, 0x2F, 0x48, Parameters::decimal},
    {3, 0x49, 0x9A, Parameters::numbers},   {3, 0x9B, 0x9C, Parameters::decimal},
    {3, 0x9D, 0xA7, Parameters::numbers},   {3, 0xA8, 0xAD, Parameters::decimal},
    {3, 0xAE, 0xD7, Parameters::numbers},   {4, 0x00, 0x00, Parameters::numbers},
    {4, 0x03, 0x03, Parameters::character}, {4, 0x07, 0x07, Parameters::character},
    {4, 0x0B, 0x0B, Parameters::character}, {4, 0x11, 0x11, Parameters::character},
    {4, 0x25, 0x25, Parameters::character},
};

// Codes the controller also records: its version, and codes outside the catalogue.
constexpr std::uint16_t kOtherCodes[] = {0x0500, 0x010A, 0x012C, 0x0600, 0x0000};

constexpr std::uint32_t messages_in_runs() {
  std::uint32_t count = 0;
  for (const MessageRun& run : kMessageRuns) count += run.last - run.first + 1u;
  return count;
}

// A message of the runs, every message equally likely.
const MessageRun& pick_message(Random& random, std::uint8_t& number) {
  std::uint32_t pick = random.below(messages_in_runs());
  for (const MessageRun& run : kMessageRuns) {
    const std::uint32_t size = run.last - run.first + 1u;
    if (pick < size) {
      number = static_cast<std::uint8_t>(run.first + pick);
      return run;
    }
    pick -= size;
  }
  number = kMessageRuns[0].first;
  return kMessageRuns[0];
}

std::uint8_t parameter_a(Parameters parameters, Random& random) {
  static constexpr char kHexDigits[] = "0123456789ABCDEF";
  switch (parameters) {
    case Parameters::numbers: return static_cast<std::uint8_t>(random.below(16));
    case Parameters::decimal: return random.chance(10) ? 0xFF : static_cast<std::uint8_t>(random.below(100));
    case Parameters::character: return static_cast<std::uint8_t>(kHexDigits[random.below(16)]);
  }
  return 0;
}

}  // namespace

void fill_early_error_body(MemoryImage& image, std::size_t at, std::uint32_t entry_size, bool /*second_generation*/,
                           Random& random) {
  // The image holds the generation's byte order; the body is the code and two parameters.
  constexpr std::size_t kBodyEnd = 16;
  if (entry_size < kBodyEnd) return;
  std::uint16_t code;
  std::uint8_t a;
  std::uint8_t b = static_cast<std::uint8_t>(random.below(16));
  if (random.chance(4)) {
    code = kOtherCodes[random.below(static_cast<std::uint32_t>(std::size(kOtherCodes)))];
    a = static_cast<std::uint8_t>(random.below(16));
  } else {
    std::uint8_t number = 0;
    const MessageRun& run = pick_message(random, number);
    code = static_cast<std::uint16_t>(run.kind << 8 | number);
    a = parameter_a(run.parameters, random);
  }
  image.half(at + 12, code);
  image.byte(at + 14, a);
  image.byte(at + 15, b);
}

}  // namespace gen
