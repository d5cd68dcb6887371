// The status text DMPSTATk.TXT made from an automatic dump's status block.
#pragma once

#include <cstdint>
#include <string>

namespace autocarve {

// "DATE:mm/dd/yy hh:mm:ss" and "STATUS:Complete", each ended by CR LF. The first six status
// bytes (controller order) are packed decimal year, month, day, hour, minute and second.
std::string status_text(const std::uint8_t* status_block);

}  // namespace autocarve
