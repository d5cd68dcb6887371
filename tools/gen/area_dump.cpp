// "dumpgen areas FOLDER": the two area dumps ctlfdump.00 and ctlfdump.01, each one controller's
// automatic-dump area from its first byte, in the controller's own byte order.
#include <string>
#include <vector>

#include "tools/gen/autodump_area.hpp"
#include "tools/gen/dump_sets.hpp"
#include "tools/gen/registry.hpp"

namespace gen {

namespace {

int write_area_dumps(const std::string& folder, std::uint32_t seed, const std::vector<std::string>& /*args*/) {
  Random random(seed);
  return save_files(folder, area_dump_files(random)) ? 0 : 1;
}

const Registration reg{"areas", "ctlfdump.00 and ctlfdump.01, both controllers' automatic-dump areas",
                       &write_area_dumps};

}  // namespace

FileSet area_dump_files(Random& random) {
  FileSet files;
  for (int controller = 0; controller < 2; ++controller) {
    MemoryImage area(autodump_data_offset, common::Storage::big_endian);
    write_autodump(area, 0, autodump_area_addresses[controller], sample_autodump(controller, random));
    files.push_back({"ctlfdump.0" + std::to_string(controller), area.bytes()});
  }
  return files;
}

}  // namespace gen
