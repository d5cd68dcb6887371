/*
 * Invents the contents of a controller's automatic dump and lays them out as the bytes of its
 * area. sample_autodump draws a date and six files; write_autodump places the date, the directory
 * and the data; write_autodump_area joins the two for an area inside a whole cache image. The
 * contents come from the caller's generator, while the layout's filler words come from a second
 * one seeded with the area address, so laying out an area takes nothing from the caller's
 * sequence.
 */
#include "tools/gen/autodump_area.hpp"

#include <cstdio>

namespace gen {

namespace {

// Puts the tens in the high four bits and the units in the low four: 29 becomes 0x29. v must be
// below 100.
std::uint8_t packed_decimal(std::uint32_t v) { return static_cast<std::uint8_t>(((v / 10) << 4) | (v % 10)); }

std::array<std::uint8_t, 6> sample_date(Random& random) {
  return {packed_decimal(20 + random.below(10)), packed_decimal(1 + random.below(12)),
          packed_decimal(1 + random.below(28)),  packed_decimal(random.below(24)),
          packed_decimal(random.below(60)),      packed_decimal(random.below(60))};
}

Bytes text_bytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

// The controller's error log: one CR LF line per event.
Bytes error_log(int controller, Random& random) {
  std::string log;
  char line[96];
  for (int i = 0; i < 40; ++i) {
    std::snprintf(line, sizeof line, "%02u:%02u:%02u CTL%d EVENT %04X PATH%u LOOP%u\r\n", random.below(24),
                  random.below(60), random.below(60), controller, random.below(0x10000), random.below(2),
                  random.below(2));
    log += line;
  }
  return text_bytes(log);
}

Bytes configuration(int controller) {
  char text[256];
  std::snprintf(text, sizeof text,
                "CTL=%d\r\nCACHE=2048MB\r\nHOSTPORTS=4\r\nLOOPS=2\r\nUNITS=10\r\nMIRROR=ON\r\n", controller);
  return text_bytes(text);
}

// Trace-like records: a running number, a time and payload words, big-endian like the
// controller's memory.
Bytes trace_records(std::size_t count, Random& random) {
  Bytes data;
  data.reserve(count * 16);
  std::uint32_t time = random.next() & 0xFFFFF;
  for (std::size_t i = 0; i < count; ++i) {
    // At least 1 is added, so the time rises with every record.
    time += 1 + random.below(50);
    for (std::uint32_t word : {static_cast<std::uint32_t>(i), time, random.next(), random.next()}) {
      for (int shift = 24; shift >= 0; shift -= 8) data.push_back(static_cast<std::uint8_t>(word >> shift));
    }
  }
  return data;
}

Bytes random_bytes(std::size_t size, Random& random) {
  Bytes data(size);
  for (std::uint8_t& b : data) b = static_cast<std::uint8_t>(random.next());
  return data;
}

void write_directory_entry(MemoryImage& image, std::size_t at, std::uint32_t address, const AutodumpFile& file,
                           Random& random) {
  image.word(at, address);
  image.word(at + 4, static_cast<std::uint32_t>(file.data.size()));
  image.word(at + 8, random.next());  // fields this dump does not use
  image.word(at + 12, random.next());
  // A short name is padded with zeros and a longer one is cut at 16 bytes.
  for (std::size_t i = 0; i < 16; ++i) {
    image.byte(at + 16 + i, i < file.name.size() ? static_cast<std::uint8_t>(file.name[i]) : 0);
  }
}

}  // namespace

AutodumpContent sample_autodump(int controller, Random& random) {
  AutodumpContent content{sample_date(random), {}};
  const std::string digit = std::to_string(controller);
  // Even 70000 records of 16 bytes make 1120000 bytes, so this file is over a megabyte whatever is
  // drawn.
  content.files.push_back({"TRACE" + digit + ".BIN", trace_records(70000 + random.below(1000), random)});
  content.files.push_back({"ERRLOG" + digit + ".TXT", error_log(controller, random)});
  content.files.push_back({"CONFIG" + digit + ".TXT", configuration(controller)});
  content.files.push_back({"HWSTAT" + digit + ".DAT", random_bytes(1001 + random.below(64), random)});
  content.files.push_back({"REGISTERS" + digit + ".BIN", random_bytes(4096, random)});
  content.files.push_back({"PANELLOG_CTL" + digit + ".TX", error_log(controller, random)});  // 16 bytes, no NUL
  return content;
}

void write_autodump(MemoryImage& image, std::size_t at, std::uint32_t area_address, const AutodumpContent& content) {
  Random filler(area_address);
  for (std::size_t i = 0; i < content.date.size(); ++i) image.byte(at + i, content.date[i]);
  image.half(at + 6, 0);
  for (std::size_t w = 8; w < autodump_directory_offset; w += 4) image.word(at + w, filler.next());

  std::size_t data_at = autodump_data_offset;
  for (std::size_t j = 0; j < content.files.size() && j < autodump_directory_entries; ++j) {
    const AutodumpFile& file = content.files[j];
    const std::size_t entry_at = at + autodump_directory_offset + j * autodump_entry_bytes;
    // The directory holds controller addresses, not offsets: the first file, at data_at 4128, of
    // the area at 0x98C72900 gets 0x98C73920.
    write_directory_entry(image, entry_at, area_address + static_cast<std::uint32_t>(data_at), file, filler);
    for (std::size_t i = 0; i < file.data.size(); ++i) image.byte(at + data_at + i, file.data[i]);
    // Rounds up to a whole word: 1001 bytes move data_at by 1004. The directory keeps the exact
    // size, and the gap is not written.
    data_at += (file.data.size() + 3) / 4 * 4;
  }
  // After 128 entries the end mark would fall on the first file's data, so a full directory goes
  // without one.
  if (content.files.size() < autodump_directory_entries) {
    image.word(at + autodump_directory_offset + content.files.size() * autodump_entry_bytes, 0);
  }
}

// area_offset counts from the start of cache memory: 0xC72900 gives the address 0x98C72900.
void write_autodump_area(MemoryImage& cache_image, std::size_t area_offset, int controller, Random& random) {
  const AutodumpContent content = sample_autodump(controller, random);
  write_autodump(cache_image, area_offset, cache_memory_address + static_cast<std::uint32_t>(area_offset), content);
}

}  // namespace gen
