// PLACEHOLDER until the automatic-dump splitter lands: an empty directory.
#include "tools/gen/autodump_area.hpp"

namespace gen {

void write_autodump_area(MemoryImage& cache_image, std::size_t area_offset, int /*controller*/, Random& /*random*/) {
  cache_image.word(area_offset + 32, 0);
}

}  // namespace gen
