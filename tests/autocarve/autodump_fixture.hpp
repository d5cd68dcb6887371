// Dump files holding automatic-dump areas, built for the tests: area dumps in controller
// order, and web dumps whose areas lie word-swapped inside the first record's cache image.
#pragma once

#include <string>

#include "common/byte_order.hpp"
#include "tools/gen/autodump_area.hpp"
#include "tools/gen/bytes.hpp"

namespace autocarve_test {

// Controller k's area laid out from the image's first byte, its data addresses those of the
// controller's memory.
gen::MemoryImage area_image(int controller, const gen::AutodumpContent& content, common::Storage storage);

// A web dump: the 5-byte record prefix, a body as long as the prefix's forgiving length says,
// and each given area image at its place in the cache image (null for none). The file is
// written sparsely: the bytes between lie as zeros.
void write_web_dump(const std::string& path, const std::string& prefix, const gen::MemoryImage* area0,
                    const gen::MemoryImage* area1);

// The directory copy as the controller holds it: the 4064 bytes after the status block.
std::string directory_copy(int controller, const gen::AutodumpContent& content);

std::string text(const gen::Bytes& bytes);
gen::Bytes bytes(const std::string& text);

}  // namespace autocarve_test
