// Error trace bodies: a message code at 12 and its two parameters at 14 and 15, drawn from
// messages of every kind, the special codes that pass their parameters in an order of their
// own, number 0 of a kind and the version entry.
#include <iterator>

#include "tools/gen/trace_bodies.hpp"

namespace gen {
namespace {

// What a parameter byte holds for the message it belongs to.
enum class Parameter : std::uint8_t {
  zero,
  controller,      // 0 or 1
  controller_or_2, // 0..2, 2 naming no single controller
  digit,           // 0..9: unit, loop, code
  nibble,          // 0..15: drive, or one hex digit of an LU number
  lu,              // 0..99
  cache,           // ten times the controller plus the cache slot
  digit_char,      // '0'..'9'
  transfer_char,   // 'R' or 'W'
  any,
};

struct SampleMessage {
  std::uint16_t code;
  Parameter p1;
  Parameter p2;
};

using P = Parameter;

constexpr SampleMessage kSamples[] = {
    {0x0101, P::zero, P::zero},                // I00300 battery recovered
    {0x0103, P::digit, P::digit},              // I006 PS recovered, parameters swapped
    {0x1103, P::digit, P::digit},              // I006 PS recovered, parameters in order
    {0x0104, P::nibble, P::nibble},            // I007 LU created
    {0x011B, P::digit, P::zero},               // I001 host port recovered
    {0x011C, P::cache, P::zero},               // I002 cache recovered
    {0x0120, P::any, P::zero},                 // I160 flash revision
    {0x1120, P::controller, P::zero},          // I160 by its part letters
    {0x0158, P::digit, P::nibble},             // I604 ENC recovery NG
    {0x015B, P::digit, P::digit},              // I607 ENC recovery retried
    {0x01C3, P::lu, P::lu},                    // IA pair created
    {0x0200, P::lu, P::lu},                    // number 0: IG PSUE, the last of kind 1
    {0x0201, P::zero, P::zero},                // W03000 battery alarm
    {0x0202, P::nibble, P::digit},             // W060 drive alarm, parameters swapped
    {0x1203, P::zero, P::lu},                  // W0E0 LU alarm
    {0x0213, P::controller_or_2, P::digit},    // W0D0 cache alarm
    {0x1241, P::controller, P::transfer_char}, // W320 LA error
    {0x0242, P::controller, P::transfer_char}, // W321 LRC error by weight
    {0x0302, P::zero, P::zero},                // H90100 microprogram load error
    {0x031F, P::digit, P::digit},              // HJ01 microprogram error
    {0x1325, P::digit_char, P::digit_char},    // HJ0A with characters
    {0x136F, P::digit_char, P::digit_char},    // H301 ECC write parity error
    {0x1371, P::cache, P::zero},               // H303 ECC uncorrectable error
    {0x0385, P::digit, P::controller},         // HH02 flash revision mismatch
    {0x1385, P::digit_char, P::digit_char},    // HH02, the special code
    {0x03C2, P::zero, P::zero},                // H40100 drive not ready
    {0x0401, P::zero, P::zero},                // RA1000 loop error
    {0x0403, P::zero, P::zero},                // R00100 MPU parity error, recovered
    {0x0487, P::controller, P::zero},          // RBC20 PS fan error
    {0x04B6, P::controller, P::digit},         // RAB0 secondary clock not out
    {0x0505, P::zero, P::zero},                // H40170 drive bypassed
    {0x05A0, P::zero, P::zero},                // H10167 parity correction data error
    {0x05BC, P::nibble, P::zero},              // HB01 WWN SUM check error
    {0x15B6, P::digit, P::controller},         // HE06 PS error
    {0x0684, P::digit, P::digit},              // HJ08 microprogram error
    {0x1684, P::digit_char, P::digit_char},    // HJ08, the special code
    {0xFFFF, P::any, P::any},                  // version entry
};

std::uint8_t draw(Parameter parameter, Random& random) {
  switch (parameter) {
    case P::zero: return 0;
    case P::controller: return static_cast<std::uint8_t>(random.below(2));
    case P::controller_or_2: return static_cast<std::uint8_t>(random.below(3));
    case P::digit: return static_cast<std::uint8_t>(random.below(10));
    case P::nibble: return static_cast<std::uint8_t>(random.below(16));
    case P::lu: return static_cast<std::uint8_t>(random.below(100));
    case P::cache: return static_cast<std::uint8_t>(10 * random.below(2) + random.below(4));
    case P::digit_char: return static_cast<std::uint8_t>('0' + random.below(10));
    case P::transfer_char: return random.chance(50) ? 'R' : 'W';
    case P::any: return static_cast<std::uint8_t>(random.next());
  }
  return 0;
}

}  // namespace

void fill_error_body(MemoryImage& image, std::size_t at, std::uint32_t entry_size, Random& random) {
  const SampleMessage& sample = kSamples[random.below(static_cast<std::uint32_t>(std::size(kSamples)))];
  const std::uint8_t p1 = draw(sample.p1, random);
  write_planted_error(image, at, entry_size, {sample.code, p1, draw(sample.p2, random)});
}

void write_planted_error(MemoryImage& image, std::size_t at, std::uint32_t entry_size, const PlantedError& error) {
  image.half(at + 12, error.code);
  image.byte(at + 14, error.p1);
  image.byte(at + 15, error.p2);
  for (std::size_t b = 16; b < entry_size; ++b) image.byte(at + b, 0);
}

}  // namespace gen
