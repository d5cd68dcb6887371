// Writers of the entry bodies that belong to the error and obstacle decoders, kept apart from
// the ring writers so that each lives beside the knowledge of its own catalogue.
#pragma once

#include <cstddef>
#include <cstdint>

#include "tools/gen/bytes.hpp"
#include "tools/gen/random.hpp"

namespace gen {

// An error trace entry put into a ring on purpose: the message code and its two parameters.
struct PlantedError {
  std::uint16_t code;
  std::uint8_t p1 = 0;
  std::uint8_t p2 = 0;
};

// An obstacle trace entry put into a ring on purpose: who detected what, and the drive.
struct PlantedObstacle {
  std::uint8_t detector;
  std::uint8_t failed_part;
  std::uint8_t detail;
  std::uint8_t cdev = 0;
  std::uint8_t rdev = 0;
};

// Each fills the body (logical offsets 12 .. entry_size - 1) of the entry that starts at
// logical offset `at` of image, leaving the 12-byte common head to the caller.

// Current generation, ERRTRC and OBSTRC.
void fill_error_body(MemoryImage& image, std::size_t at, std::uint32_t entry_size, Random& random);
void fill_obstacle_body(MemoryImage& image, std::size_t at, std::uint32_t entry_size, Random& random);

// Current generation, the planted entries: the body says exactly what was planted.
void write_planted_error(MemoryImage& image, std::size_t at, std::uint32_t entry_size, const PlantedError& error);
void write_planted_obstacle(MemoryImage& image, std::size_t at, std::uint32_t entry_size,
                            const PlantedObstacle& obstacle);

// Earlier generations, ERRTRC and OBSTRC.
void fill_early_error_body(MemoryImage& image, std::size_t at, std::uint32_t entry_size, bool second_generation,
                           Random& random);
void fill_early_obstacle_body(MemoryImage& image, std::size_t at, std::uint32_t entry_size, bool second_generation,
                              Random& random);

}  // namespace gen
