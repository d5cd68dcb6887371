#include "ringview/trace_input.hpp"

#include <algorithm>

#include "common/file_io.hpp"
#include "ringview/byte_order_detect.hpp"

namespace ringview {
namespace {

// Enough to read a ring in large pieces, whatever its entry size, and small enough that the
// buffers of 64 rings stay in the processor's cache while the merge takes from them in turn.
constexpr std::size_t kReadBufferSize = 1 << 14;

// Indexed by InputFailure.
constexpr std::string_view failure_texts[] = {
    "",
    " : File name error\n",
    " : too many trace files\n",
    " : File open error\n",
    " : read error\n",
    " : NO trace\n",
    " : entry size error\n",
};
static_assert(std::size(failure_texts) == static_cast<std::size_t>(InputFailure::entry_size) + 1);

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

std::uint64_t order_key(const EntryHead& head, std::uint8_t power_on, const Settings& settings) {
  const std::uint64_t p = settings.power_on_in_order ? power_on : 0;
  const std::uint64_t t = settings.time_in_order ? head.time_ms : 0;
  return (p << 48) | (t << 16) | head.total_number;
}

}  // namespace

void print_input_failure(common::Output& out, std::string_view name, InputFailure failure) {
  out.put(name);
  out.put(failure_texts[static_cast<std::size_t>(failure)]);
}

InputFailure open_trace_input(std::string_view name, int kind, Settings& settings, TraceInput& input) {
  input.kind = kind;
  input.name = name;
  std::FILE* file = common::open_for_read(input.name);
  if (file == nullptr) return InputFailure::open;
  input.reader = std::make_unique<RingReader>(file, kReadBufferSize);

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
  return InputFailure::none;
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
  input.order_key = order_key(input.head, input.power_on, settings);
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
