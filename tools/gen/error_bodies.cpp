// PLACEHOLDER until the decoder of these entries lands: random body bytes.
#include "tools/gen/trace_bodies.hpp"

namespace gen {

void fill_error_body(MemoryImage& image, std::size_t at, std::uint32_t entry_size, Random& random) {
  for (std::size_t b = 12; b < entry_size; ++b) image.byte(at + b, static_cast<std::uint8_t>(random.next()));
}

}  // namespace gen
