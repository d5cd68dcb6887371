// The message areas: the lines an engineer reads in MSGCOM.TXT and Cn-MSG.TXT.
#include <array>
#include <cstdio>

#include "tools/gen/web_dump.hpp"

namespace gen {

namespace {

// Each text serves as the format of an snprintf call that passes exactly one int, so a text may
// hold one %d at most; a text without one leaves the number unused.
constexpr std::array common_texts = {
    "SUBSYSTEM POWER ON COMPLETE",
    "CACHE MEMORY CHECK NORMAL END",
    "MICROPROGRAM EXCHANGE START",
    "MICROPROGRAM EXCHANGE NORMAL END",
    "BATTERY CHARGE COMPLETE",
    "HOST LINK UP PORT-%d",
    "SPARE DRIVE COPY START HDU %d-03",
    "SPARE DRIVE COPY END HDU %d-03",
};

constexpr std::array controller_texts = {
    "LOOP %d LINK RESET RECOVERED",
    "HDU 0%d-05 MEDIA ERROR RECOVERED",
    "FIBRE PATH %d TIMEOUT RETRY OK",
    "DRIVE BLOCKADE HDU 0%d-02",
    "AUTO DUMP TAKEN AREA %d",
    "ENCLOSURE %d FAN ALARM CLEARED",
};

// Brings the text to exactly one record: a short one gets blanks, a longer one is cut, so no
// message can run into the record after it.
std::string padded(std::string text) {
  text.resize(message_record_bytes, ' ');
  return text;
}

}  // namespace

void write_message_area(MemoryImage& image, std::size_t at, const std::vector<std::string>& messages) {
  std::size_t record = at;
  for (const std::string& message : messages) {
    image.text(record, padded(message));
    record += message_record_bytes;
  }
  // A blank record follows the last message, so the area needs room for one record more than there
  // are messages; an empty list writes this record alone.
  image.text(record, std::string(message_record_bytes, ' '));
}

// A negative controller picks the common texts and the source SYSTEM; 0 and 1 pick the controller
// texts. The order of the draws from random decides the result, so an added or moved draw changes
// each line after it.
std::vector<std::string> sample_messages(int controller, std::size_t count, Random& random) {
  std::vector<std::string> out;
  unsigned hour = 8 + random.below(4);
  unsigned minute = random.below(60);
  for (std::size_t i = 0; i < count; ++i) {
    const char* text = controller < 0 ? common_texts[random.below(common_texts.size())]
                                      : controller_texts[random.below(controller_texts.size())];
    char detail[64];
    std::snprintf(detail, sizeof detail, text, static_cast<int>(random.below(8)));
    char line[128];
    const char* source = controller < 0 ? "SYSTEM" : (controller == 0 ? "CTL0  " : "CTL1  ");
    std::snprintf(line, sizeof line, "2026/12/22 %02u:%02u:%02u %s %s", hour, minute, random.below(60), source, detail);
    out.emplace_back(line);
    // The minute moves on by at least one per line, so the times rise although the seconds are
    // drawn afresh. From 10:58 a step of 5 gives minute 63, which becomes 11:03.
    minute += 1 + random.below(7);
    hour += minute / 60;
    minute %= 60;
  }
  return out;
}

}  // namespace gen
