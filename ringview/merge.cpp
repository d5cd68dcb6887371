#include "ringview/merge.hpp"

#include "ringview/key_tournament.hpp"
#include "ringview/trace_kinds.hpp"

namespace ringview {
namespace {

// After -p- every entry counts as written in power-on 255.
constexpr std::uint8_t kUnorderedPowerOn = 255;

// Each merge key carries its input's index in its low bits: the smallest key then names the
// input, and equal entries go to the input named first.
constexpr unsigned kIndexBits = 6;
static_assert(kMaxInputs <= (1u << kIndexBits));
static_assert(kOrderKeyBits + kIndexBits < 64);
// An input out of the merge holds a key above every real one.
constexpr std::uint64_t kNoEntry = ~std::uint64_t{0};

struct MergeState {
  common::Output& out;
  const Settings& settings;
  std::vector<TraceInput>& inputs;
  KeyTournament keys;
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
  state.keys.set(i, input.active ? (input.order_key << kIndexBits | i) : kNoEntry);
  return readable;
}

// The input whose entry comes first; ties go to the input named first.
std::size_t choose(const MergeState& state) {
  return static_cast<std::size_t>(state.keys.smallest() & ((1u << kIndexBits) - 1));
}

void print_power_on_start(common::Output& out, std::uint64_t power_on) {
  out.put("<<<<<<<< P/S ON START : ");
  out.dec(power_on);
  out.put(" 回目 >>>>>>>>\n");
}

// Appends text at `at`; returns the end.
char* append(char* at, std::string_view text) {
  text.copy(at, text.size());
  return at + text.size();
}

// Appends v in decimal, right-aligned in width places like "%*u"; returns the end.
char* append_decimal(char* at, std::uint64_t v, int width) {
  char digits[20];
  int n = 0;
  do {
    digits[n++] = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v != 0);
  for (int pad = width - n; pad > 0; --pad) *at++ = ' ';
  while (n > 0) *at++ = digits[--n];
  return at;
}

// "Trace Kind = LABEL Time = %10u ms  Total No = %8u : PS Count = %d\n": printed for every
// entry, so built whole and written at once.
void print_head_line(common::Output& out, const TraceInput& input, std::uint64_t power_on) {
  char line[128];  // 13 + a label of at most 11 + 7 + 10 + 16 + 8 + 14 + 3 + 1
  char* at = append(line, "Trace Kind = ");
  at = append(at, trace_kinds[static_cast<std::size_t>(input.kind)].label);
  at = append(at, "Time = ");
  at = append_decimal(at, input.head.time_ms, 10);
  at = append(at, " ms  Total No = ");
  at = append_decimal(at, input.head.total_number, 8);
  at = append(at, " : PS Count = ");
  at = append_decimal(at, power_on, 0);
  *at++ = '\n';
  out.put(std::string_view(line, static_cast<std::size_t>(at - line)));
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
  body_decoder(static_cast<std::size_t>(input.kind), settings.hex_mode)(state.out, address_label(input), entry);
  if (!settings.hex_mode && !settings.no_head_lines) state.out.put('\n');
}

void print_system_error(common::Output& out) { out.put("System Error\n"); }

}  // namespace

int merge_inputs(common::Output& out, const Settings& settings, std::vector<TraceInput>& inputs) {
  MergeState state{out, settings, inputs, KeyTournament(inputs.size(), kNoEntry)};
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
