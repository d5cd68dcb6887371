#include "ringview/trace_input.hpp"

#include <algorithm>

#include "ringview/byte_order_detect.hpp"

namespace ringview {
namespace {

// Reads the entry at position into the input's hands; false when it cannot be read whole.
bool read_entry(TraceInput& input, std::uint64_t position) {
  input.entry = input.reader->read_at(position, input.header.entry_size);
  return input.entry != nullptr;
}

// The index of the oldest entry: the first whose sequence number does not follow its
// predecessor's, or entry 0 when every one does. The input's buffer keeps the entry read last.
std::optional<std::uint64_t> find_oldest(TraceInput& input, common::Storage storage) {
  const std::uint64_t size = input.header.entry_size;
  std::uint64_t position = kHeaderSize;
  if (!read_entry(input, position)) return std::nullopt;
  std::uint16_t previous = entry_view(input, storage).half(0);
  for (std::uint64_t i = 1; i < input.header.entry_count; ++i) {
    position += size;
    if (!read_entry(input, position)) return std::nullopt;
    const std::uint16_t current = entry_view(input, storage).half(0);
    if (static_cast<std::uint16_t>(current - previous) != 1) return i;
    previous = current;
  }
  return 0;
}

void place_at_oldest(TraceInput& input, std::uint64_t oldest) {
  const std::uint64_t size = input.header.entry_size;
  const std::uint64_t count = input.header.entry_count;
  input.position = kHeaderSize + oldest * size;
  input.last_byte = kHeaderSize + count * size - 1;
  input.address_bias = static_cast<std::uint32_t>(input.header.oldest_entry_address - input.position);
  input.remaining = count;
  // The scan ends holding the oldest entry, except when it ran once through the whole ring.
  input.loaded = oldest != 0 || count == 1;
  input.active = true;
}

// Trace areas are cut per controller into NAME.00 and NAME.01.
std::optional<unsigned> controller_of(std::string_view name) {
  if (name.ends_with(".00")) return 0;
  if (name.ends_with(".01")) return 1;
  return std::nullopt;
}

}  // namespace

std::string_view failure_text(InputFailure failure) {
  switch (failure) {
    case InputFailure::name: return "File name error";
    case InputFailure::too_many: return "too many trace files";
    case InputFailure::open: return "File open error";
    case InputFailure::read: return "read error";
    case InputFailure::no_trace: return "NO trace";
    case InputFailure::entry_size: return "entry size error";
  }
  return "";
}

std::optional<InputFailure> open_trace_input(const common::Folder& folder, const std::string& name, int kind,
                                             Settings& settings, TraceInput& input) {
  input.kind = kind;
  input.name = name;
  input.controller = controller_of(name);
  // A folder named as input has always been a read error; a FIFO, socket or device now is one
  // too, at once, instead of a read that may never end.
  bool not_regular = false;
  std::FILE* file = folder.open_input(name, &not_regular);
  if (file == nullptr) return not_regular ? InputFailure::read : InputFailure::open;
  input.reader = common::RingReader::for_file(file, kMaxEntrySize);

  std::uint8_t header[kHeaderSize];
  const std::uint8_t* stored = input.reader->read_at(0, sizeof header);
  if (stored == nullptr) return InputFailure::read;
  std::copy(stored, stored + sizeof header, header);
  detect_byte_order(settings.storage, header);
  input.header = read_trace_header(common::StorageView(header, sizeof header, settings.storage));
  if (input.header.entry_count == 0) return InputFailure::no_trace;
  if (input.header.entry_size < kEntryHeadSize || input.header.entry_size > kMaxEntrySize) {
    return InputFailure::entry_size;
  }

  const std::optional<std::uint64_t> oldest = find_oldest(input, settings.storage);
  if (!oldest) return InputFailure::read;
  place_at_oldest(input, *oldest);
  return std::nullopt;
}

bool load_entry(TraceInput& input, const Settings& settings) {
  if (!input.loaded) {
    if (!read_entry(input, input.position)) return false;
    input.loaded = true;
  }
  input.head = read_entry_head(entry_view(input, settings.storage));
  if (input.head.power_on_count == 0) {
    input.power_on = static_cast<std::uint8_t>(input.last_power_on + 1);
  } else {
    input.power_on = input.head.power_on_count;
    input.last_power_on = input.head.power_on_count;
  }
  return true;
}

void consume_entry(TraceInput& input) {
  input.loaded = false;
  if (--input.remaining == 0) {
    input.active = false;
    input.reader.reset();
    return;
  }
  input.position += input.header.entry_size;
  if (input.position > input.last_byte) input.position = kHeaderSize;
}

}  // namespace ringview
