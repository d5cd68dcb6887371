#include "ringweave/merge_loop.hpp"

#include <optional>

#include "common/merge_tree.hpp"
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

// The merge key of an input's head entry: power-on count, time and time_us, most significant
// first; the count is left out of the time-only merge, and the highest possible head, as in a
// ring of 0xFF bytes, is never chosen.
std::uint64_t merge_key(const EarlyTraceInput& input, bool time_only) {
  if (!input.active()) return common::MergeTree::kOut;
  const std::uint8_t count = time_only ? kNoCount : input.count();
  const std::uint64_t key = std::uint64_t{count} << 48 | std::uint64_t{input.time_ms()} << 16 | input.time_us();
  constexpr std::uint64_t kHighest = std::uint64_t{kNoCount} << 48 | 0xFFFFFFFFull << 16 | 0xFFFF;
  static_assert(kHighest >> common::MergeTree::kKeyBits == 0, "the key leaves the merge tree room for the input's number");
  return key == kHighest ? common::MergeTree::kOut : key;
}

// On a full tie the input named first wins; in the time-only merge the count stays 255.
Choice choose_entry(const std::vector<EarlyTraceInput>& inputs, const common::MergeTree& keys, bool time_only) {
  Choice best;
  best.input = keys.first();
  if (!best.input) return best;
  const EarlyTraceInput& input = inputs[*best.input];
  if (!time_only) best.count = input.count();
  best.time_ms = input.time_ms();
  best.time_us = input.time_us();
  return best;
}

void drop_unreadable(EarlyTraceInput& input, Console& console) {
  console.input_failure(input.name(), "read error");
  input.deactivate();
}

class Merge {
 public:
  Merge(std::vector<EarlyTraceInput>& inputs, const RunSettings& settings, Console& console, ListingSink& sink)
      : inputs_(inputs),
        settings_(settings),
        console_(console),
        sink_(sink),
        keys_(inputs.size()),
        active_(inputs.size()) {}

  void run() {
    for (std::size_t r = 0; r < inputs_.size(); ++r) {
      if (!inputs_[r].load_head()) drop_unreadable(inputs_[r], console_);
      offer(r);
    }
    while (active_ > 0) {
      if (!step()) {
        console_.message("System Error\n");
        return;
      }
    }
  }

 private:
  // Delivers one entry; false when no input offers one.
  bool step() {
    const Choice best = choose_entry(inputs_, keys_, settings_.time_only);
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
    offer(r);
  }

  // Puts the head entry of an input that was active into the merge, or counts it out.
  void offer(std::size_t r) {
    keys_.set(r, merge_key(inputs_[r], settings_.time_only));
    if (!inputs_[r].active()) --active_;
  }

  std::vector<EarlyTraceInput>& inputs_;
  const RunSettings& settings_;
  Console& console_;
  ListingSink& sink_;
  common::MergeTree keys_;
  std::size_t active_;  // inputs with entries still to deliver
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
