#include "ringview/trace_input.hpp"

#include "common/file_io.hpp"
#include "ringview/byte_order_detect.hpp"

namespace ringview {
namespace {

// Enough to read a ring in large pieces, whatever its entry size.
constexpr std::size_t kReadBufferSize = 1 << 16;

// Indexed by OpenFailure.
constexpr std::string_view failure_texts[] = {
    "",
    " : File name error\n",
    " : too many trace files\n",
    " : File open error\n",
    " : read error\n",
    " : NO trace\n",
    " : entry size error\n",
};
static_assert(std::size(failure_texts) == static_cast<std::size_t>(OpenFailure::entry_size) + 1);

std::uint16_t sequence_number(const TraceInput& input, common::Storage storage) {
  return common::StorageView(input.entry.data(), input.entry.size(), storage).half(0);
}

// The index of the oldest entry: the first whose sequence number does not follow its
// predecessor's, or entry 0 when every one does. The input's buffer keeps the entry read last.
std::optional<std::uint64_t> find_oldest(TraceInput& input, common::Storage storage) {
  const std::uint64_t size = input.header.entry_size;
  std::uint64_t position = kHeaderSize;
  if (!input.reader->read_at(position, input.entry.data(), size)) return std::nullopt;
  std::uint16_t previous = sequence_number(input, storage);
  for (std::uint64_t i = 1; i < input.header.entry_count; ++i) {
    position += size;
    if (!input.reader->read_at(position, input.entry.data(), size)) return std::nullopt;
    const std::uint16_t current = sequence_number(input, storage);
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

void print_open_failure(common::Output& out, std::string_view name, OpenFailure failure) {
  out.put(name);
  out.put(failure_texts[static_cast<std::size_t>(failure)]);
}

OpenFailure open_trace_input(std::string_view name, int kind, Settings& settings, TraceInput& input) {
  input.kind = kind;
  input.name = name;
  std::FILE* file = common::open_for_read(input.name);
  if (file == nullptr) return OpenFailure::open;
  input.reader = std::make_unique<RingReader>(file, kReadBufferSize);

  std::uint8_t header[kHeaderSize];
  if (!input.reader->read_at(0, header, sizeof header)) return OpenFailure::read;
  detect_byte_order(settings.storage, header);
  input.header = read_trace_header(common::StorageView(header, sizeof header, settings.storage));
  if (input.header.entry_count == 0) return OpenFailure::no_trace;
  if (input.header.entry_size < kEntryHeadSize || input.header.entry_size > kMaxEntrySize) {
    return OpenFailure::entry_size;
  }

  input.entry.assign(input.header.entry_size, 0);
  const std::optional<std::uint64_t> oldest = find_oldest(input, settings.storage);
  if (!oldest) return OpenFailure::read;
  place_at_oldest(input, *oldest);
  return OpenFailure::none;
}

bool load_entry(TraceInput& input, const Settings& settings) {
  if (!input.loaded) {
    if (!input.reader->read_at(input.position, input.entry.data(), input.entry.size())) return false;
    input.loaded = true;
  }
  input.head = read_entry_head(common::StorageView(input.entry.data(), input.entry.size(), settings.storage));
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
