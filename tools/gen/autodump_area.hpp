// The automatic-dump area of one controller inside a generated cache image.
#pragma once

#include <cstddef>

#include "tools/gen/bytes.hpp"
#include "tools/gen/random.hpp"

namespace gen {

// Writes the status block, the directory and the files of controller `controller`'s
// automatic-dump area, which starts at byte area_offset of the cache image (the image's
// storage is the dump's).
void write_autodump_area(MemoryImage& cache_image, std::size_t area_offset, int controller, Random& random);

}  // namespace gen
