// Writers of the entry bodies that belong to the error and obstacle decoders, kept apart from
// the ring writers so that each lives beside the knowledge of its own catalogue.
#pragma once

#include <cstddef>
#include <cstdint>

#include "tools/gen/bytes.hpp"
#include "tools/gen/random.hpp"

namespace gen {

// Each fills the body (logical offsets 12 .. entry_size - 1) of the entry that starts at
// logical offset `at` of image, leaving the 12-byte common head to the caller.

// Current generation, ERRTRC and OBSTRC.
void fill_error_body(MemoryImage& image, std::size_t at, std::uint32_t entry_size, Random& random);
void fill_obstacle_body(MemoryImage& image, std::size_t at, std::uint32_t entry_size, Random& random);

// Earlier generations, ERRTRC and OBSTRC.
void fill_early_error_body(MemoryImage& image, std::size_t at, std::uint32_t entry_size, bool second_generation,
                           Random& random);
void fill_early_obstacle_body(MemoryImage& image, std::size_t at, std::uint32_t entry_size, bool second_generation,
                              Random& random);

}  // namespace gen
