#include "ringweave/merge_loop.hpp"

#include <optional>

#include "ringweave/early_decoders.hpp"
#include "ringweave/trace_kinds.hpp"

namespace ringweave {

namespace {

constexpr std::uint8_t kNoCount = 255;

// The oldest head entry among the inputs; input stays empty when every head is the highest
// possible key, as in a ring of 0xFF bytes.
struct Choice {
  std::uint8_t count = kNoCount;
  std::uint32_t time_ms = 0xFFFFFFFF;
  std::uint16_t time_us = 0xFFFF;
  std::optional<std::size_t> input;
};

bool earlier_time(const EarlyTraceInput& input, const Choice& best) {
  return input.time_ms() < best.time_ms || (input.time_ms() == best.time_ms && input.time_us() < best.time_us);
}

bool earlier_count_and_time(const EarlyTraceInput& input, const Choice& best) {
  return input.count() < best.count || (input.count() == best.count && earlier_time(input, best));
}

// Strict comparisons: on a full tie the input named first wins.
Choice choose_entry(const std::vector<EarlyTraceInput>& inputs, bool time_only) {
  Choice best;
  for (std::size_t r = 0; r < inputs.size(); ++r) {
    const EarlyTraceInput& input = inputs[r];
    if (!input.active()) continue;
    const bool better = time_only ? earlier_time(input, best) : earlier_count_and_time(input, best);
    if (!better) continue;
    if (!time_only) best.count = input.count();
    best.time_ms = input.time_ms();
    best.time_us = input.time_us();
    best.input = r;
  }
  return best;
}

void drop_unreadable(EarlyTraceInput& input, Console& console) {
  console.input_failure(input.name(), "read error");
  input.deactivate();
}

bool any_active(const std::vector<EarlyTraceInput>& inputs) {
  for (const EarlyTraceInput& input : inputs) {
    if (input.active()) return true;
  }
  return false;
}

class Merge {
 public:
  Merge(std::vector<EarlyTraceInput>& inputs, const RunSettings& settings, Console& console, ListingSink& sink)
      : inputs_(inputs), settings_(settings), console_(console), sink_(sink) {}

  void run() {
    for (EarlyTraceInput& input : inputs_) {
      if (!input.load_head()) drop_unreadable(input, console_);
    }
    while (any_active(inputs_)) {
      if (!step()) {
        console_.message("System Error\n");
        return;
      }
    }
  }

 private:
  // Delivers one entry; false when no input offers one.
  bool step() {
    const Choice best = choose_entry(inputs_, settings_.time_only);
    if (settings_.filter && (best.count < settings_.from || best.count > settings_.to)) {
      if (!best.input) return false;
      advance(*best.input);
      return true;
    }
    // The suite's filters come after the power-on filter and hide an entry as it does.
    if (best.input && !settings_.shows(inputs_[*best.input].kind(), best.time_ms)) {
      advance(*best.input);
      return true;
    }
    if (last_printed_ < best.count) sink_.power_on_start(best.count);
    last_printed_ = best.count;
    if (!best.input) return false;
    // A slot the controller never wrote still counts, but shows nothing.
    if (best.time_ms != 0 || best.time_us != 0) show(*best.input);
    advance(*best.input);
    return true;
  }

  void show(std::size_t r) {
    const EarlyTraceInput& input = inputs_[r];
    const MergedEntry entry{r,
                            input.name(),
                            input.kind(),
                            input.time_ms(),
                            input.time_us(),
                            last_printed_,
                            input.address(),
                            input.entry()};
    const DecodeContext context{sink_.begin_entry(entry), settings_.hex_flag, settings_.second_generation};
    decode_entry(context, trace_kinds[input.kind()].decode, entry.address, entry.bytes);
    sink_.end_entry(entry);
  }

  void advance(std::size_t r) {
    if (!inputs_[r].advance()) drop_unreadable(inputs_[r], console_);
  }

  std::vector<EarlyTraceInput>& inputs_;
  const RunSettings& settings_;
  Console& console_;
  ListingSink& sink_;
  std::uint8_t last_printed_ = 0;
};

}  // namespace

void run_merge(std::vector<EarlyTraceInput>& inputs, const RunSettings& settings, Console& console, ListingSink& sink) {
  std::vector<std::string> names;
  names.reserve(inputs.size());
  for (const EarlyTraceInput& input : inputs) names.push_back(input.name());
  sink.inputs(names);
  Merge(inputs, settings, console, sink).run();
  sink.end();
}

}  // namespace ringweave
