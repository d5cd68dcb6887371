#include "dumpcarve/message_table.hpp"

#include <array>

namespace dumpcarve {

namespace {

// The common message area and the message areas of CTL 0 and CTL 1, in the order written.
constexpr std::array message_files = {
    MessageFile{"MSGCOM.TXT", "LCD000.dmp", "LCD100.dmp", "LCDx00.dmp", 16, 4523312, 200},
    MessageFile{"C0-MSG.TXT", "MSG0000.dmp", "MSG0100.dmp", "MSG0x00.dmp", 0, 3986784, 64},
    MessageFile{"C1-MSG.TXT", "MSG1000.dmp", "MSG1100.dmp", "MSG1x00.dmp", 0, 3991904, 64},
};
static_assert(message_files.size() == 3);

}  // namespace

std::span<const MessageFile> message_file_table() { return message_files; }

}  // namespace dumpcarve
