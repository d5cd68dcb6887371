// "dumpgen areas FOLDER": the two area dumps ctlfdump.00 and ctlfdump.01, each one controller's
// automatic-dump area from its first byte, in the controller's own byte order.
#include <string>
#include <vector>

#include "tools/gen/autodump_area.hpp"
#include "tools/gen/registry.hpp"

namespace gen {

namespace {

int write_area_dumps(const std::string& folder, std::uint32_t seed, const std::vector<std::string>& /*args*/) {
  Random random(seed);
  for (int controller = 0; controller < 2; ++controller) {
    MemoryImage area(autodump_data_offset, common::Storage::big_endian);
    write_autodump(area, 0, autodump_area_addresses[controller], sample_autodump(controller, random));
    if (!save_file(folder, "ctlfdump.0" + std::to_string(controller), area.bytes())) return 1;
  }
  return 0;
}

const Registration reg{"areas", "ctlfdump.00 and ctlfdump.01, both controllers' automatic-dump areas",
                       &write_area_dumps};

}  // namespace

}  // namespace gen
