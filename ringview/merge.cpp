#include "ringview/merge.hpp"

#include "common/merge_tree.hpp"
#include "ringview/trace_kinds.hpp"

namespace ringview {
namespace {

// After -p- every entry counts as written in power-on 255.
constexpr std::uint8_t kUnorderedPowerOn = 255;

// Every order key lies below the key of an input out of the merge.
static_assert(kOrderKeyBits < 64);

struct MergeState {
  common::Output& out;
  const Settings& settings;
  std::vector<TraceInput>& inputs;
  common::MergeTree keys;
  std::size_t active = 0;
  std::uint64_t last_printed_power_on = 0;
};

// Loads the input's next entry; a ring that cannot be read further leaves the merge. False
// after such a failure.
bool offer_next(MergeState& state, std::size_t i) {
  TraceInput& input = state.inputs[i];
  bool readable = true;
  if (input.active && !load_entry(input, state.settings)) {
    print_input_failure(state.out, input.name, InputFailure::read);
    input.active = false;
    input.reader.reset();
    readable = false;
  }
  state.keys.set(i, input.active ? input.order_key : common::MergeTree::kOut);
  return readable;
}

// The input whose entry comes first; ties go to the input named first.
std::size_t choose(const MergeState& state) { return *state.keys.first(); }

void print_power_on_start(common::Output& out, std::uint64_t power_on) {
  out.put("<<<<<<<< P/S ON START : ");
  out.dec(power_on);
  out.put(" 回目 >>>>>>>>\n");
}

// "Trace Kind = LABEL Time = %10u ms  Total No = %8u : PS Count = %d\n", printed for every entry.
void print_head_line(common::Output& out, const TraceInput& input, std::uint64_t power_on) {
  out.put("Trace Kind = ");
  out.put(trace_kinds[static_cast<std::size_t>(input.kind)].label);
  out.put("Time = ");
  out.dec(input.head.time_ms, 10);
  out.put(" ms  Total No = ");
  out.dec(input.head.total_number, 8);
  out.put(" : PS Count = ");
  out.dec(power_on);
  out.put('\n');
}

bool filtered_out(const Settings& settings, std::uint64_t power_on) {
  return settings.power_on_filter && (power_on < settings.lower_bound || power_on > settings.upper_bound);
}

void print_entry(MergeState& state, const TraceInput& input) {
  const Settings& settings = state.settings;
  const std::uint64_t power_on = settings.power_on_in_order ? input.power_on : kUnorderedPowerOn;
  if (filtered_out(settings, power_on)) return;
  if (power_on > state.last_printed_power_on) print_power_on_start(state.out, power_on);
  state.last_printed_power_on = power_on;
  // A slot the controller never wrote holds no time and is passed over in silence.
  if (input.head.time_ms == 0) return;
  if (!settings.no_head_lines) print_head_line(state.out, input, power_on);
  const common::StorageView entry = entry_view(input, settings.storage);
  trace_kinds[static_cast<std::size_t>(input.kind)].decode(DecodeContext{state.out, settings.hex_mode},
                                                           address_label(input), entry);
  if (!settings.hex_mode && !settings.no_head_lines) state.out.put('\n');
}

void print_system_error(common::Output& out) { out.put("System Error\n"); }

}  // namespace

int merge_inputs(common::Output& out, const Settings& settings, std::vector<TraceInput>& inputs) {
  MergeState state{out, settings, inputs, common::MergeTree(inputs.size())};
  bool read_failed = false;
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    read_failed |= !offer_next(state, i);
    state.active += inputs[i].active ? 1 : 0;
  }
  // Each input holds its next entry, so a step reads only from the input it took from. When
  // reading fails and leaves no input with an entry to give, the merge cannot go on.
  while (state.active > 0) {
    const std::size_t chosen = choose(state);
    TraceInput& input = inputs[chosen];
    print_entry(state, input);
    consume_entry(input);
    read_failed = !offer_next(state, chosen);
    if (!input.active) --state.active;
  }
  if (!read_failed) return 0;
  print_system_error(out);
  return kExitSystemError;
}

}  // namespace ringview
