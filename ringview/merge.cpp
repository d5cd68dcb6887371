#include "ringview/merge.hpp"

#include "ringview/merge_key.hpp"
#include "ringview/trace_kinds.hpp"

namespace ringview {
namespace {

// After -p- every entry counts as written in power-on 255.
constexpr std::uint8_t kUnorderedPowerOn = 255;

struct MergeState {
  ListingSink& sink;
  const Settings& settings;
  std::vector<TraceInput>& inputs;
  common::MergeTree keys;
  std::size_t active = 0;
  std::uint64_t last_listed_power_on = 0;
};

std::uint64_t key_of(const TraceInput& input, const Settings& settings) {
  return merge_key(settings.power_on_in_order ? input.power_on : 0, settings.time_in_order ? input.head.time_ms : 0,
                   input.head.total_number);
}

// Loads the input's next entry; a ring that cannot be read further leaves the merge. False
// after such a failure.
bool offer_next(MergeState& state, std::size_t i) {
  TraceInput& input = state.inputs[i];
  bool readable = true;
  if (input.active && !load_entry(input, state.settings)) {
    state.sink.input_failed(input.name, InputFailure::read);
    input.active = false;
    input.reader.reset();
    readable = false;
  }
  state.keys.set(i, input.active ? key_of(input, state.settings) : common::MergeTree::kOut);
  return readable;
}

// The input whose entry comes first; ties go to the input named first.
std::size_t choose(const MergeState& state) { return *state.keys.first(); }

// What the listing of an entry takes from its input, held apart so that the input can load its
// next entry before this one is listed.
struct TakenEntry {
  EntryHead head;
  std::uint8_t power_on;
  std::uint32_t address;
  common::StorageView bytes;
};

TakenEntry take_entry(const TraceInput& input, const Settings& settings) {
  return {input.head, input.power_on, address_label(input), entry_view(input, settings.storage)};
}

// The power-on filter first, then the kind and the time window.
bool listed(const Settings& settings, std::uint64_t power_on, std::size_t kind, std::uint64_t time) {
  if (settings.power_on_filter && (power_on < settings.lower_bound || power_on > settings.upper_bound)) return false;
  return settings.kinds.test(kind) && time >= settings.from_ms && time <= settings.to_ms;
}

void list_entry(MergeState& state, std::size_t chosen, const TakenEntry& entry) {
  const Settings& settings = state.settings;
  const TraceInput& input = state.inputs[chosen];
  const std::uint64_t power_on = settings.power_on_in_order ? entry.power_on : kUnorderedPowerOn;
  const auto kind = static_cast<std::size_t>(input.kind);
  if (!listed(settings, power_on, kind, entry.head.time_ms)) return;
  if (power_on > state.last_listed_power_on) state.sink.power_on_started(power_on);
  state.last_listed_power_on = power_on;
  // A slot the controller never wrote holds no time and is passed over in silence.
  if (entry.head.time_ms == 0) return;
  state.sink.entry_listed(ListedEntry{input.name, chosen, input.controller, kind, entry.head.time_ms,
                                      entry.head.total_number, power_on, entry.address, entry.bytes,
                                      body_decoder(kind, settings.hex_mode)});
}

}  // namespace

int merge_inputs(ListingSink& sink, const Settings& settings, std::vector<TraceInput>& inputs) {
  MergeState state{sink, settings, inputs, common::MergeTree(inputs.size())};
  // The merge ends when no input has an entry left. When the read that emptied it failed, that
  // input was the last one with entries to give, and the merge cannot go on: System Error.
  bool last_read_failed = false;
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    last_read_failed = !offer_next(state, i);
    state.active += inputs[i].active ? 1 : 0;
  }
  // Each input holds its next entry, so a step reads only from the input it took from.
  while (state.active > 0) {
    const std::size_t chosen = choose(state);
    TraceInput& input = inputs[chosen];
    const TakenEntry entry = take_entry(input, settings);
    // Mostly the input's next entry is at hand in its buffer: its key goes into the tree before
    // this entry is listed, so that the next choice is worked out while the listing is written.
    // Otherwise the read may fail, or move the bytes, and comes after the listing.
    const bool list_first = !next_entry_at_hand(input);
    if (list_first) list_entry(state, chosen, entry);
    consume_entry(input);
    last_read_failed = !offer_next(state, chosen);
    if (!input.active) --state.active;
    if (!list_first) list_entry(state, chosen, entry);
  }
  if (!last_read_failed) return 0;
  sink.system_error();
  return kExitSystemError;
}

}  // namespace ringview
