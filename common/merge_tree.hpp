// The input that comes first in a merge of many sorted inputs, found in a tournament tree over
// one cached key per input: replacing the key of the input just taken costs one comparison per
// level (six for 64 inputs) instead of a scan over every input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <vector>

namespace common {

class MergeTree {
 public:
  // The key of an input that offers nothing; every real key lies below it.
  static constexpr std::uint64_t kOut = ~std::uint64_t{0};
  // Each node holds its key with the input's number in the low bits, so that one unsigned
  // comparison orders by key and then by number: the merge's keys are 56 bits wide at most.
  static constexpr unsigned kInputBits = 8;
  static constexpr unsigned kKeyBits = 64 - kInputBits;
  // The number of inputs is below 2^kInputBits, so that no real key with its number reaches kOut.
  static constexpr std::size_t kMaxInputs = (std::size_t{1} << kInputBits) - 1;

  // Every input starts out of the merge.
  explicit MergeTree(std::size_t inputs) {
    if (inputs > kMaxInputs) throw std::length_error("more inputs than a merge tree takes");
    while (leaves_ < inputs) leaves_ *= 2;
    nodes_.assign(2 * leaves_, kOut);
  }

  // Sets the key of one input, below 2^kKeyBits; kOut takes it out of the merge.
  void set(std::size_t input, std::uint64_t key) {
    std::size_t node = leaves_ + input;
    // An input out of the merge keeps all ones, which lie above every real key and number.
    std::uint64_t best = key == kOut ? kOut : key << kInputBits | input;
    nodes_[node] = best;
    // The matches on the way up, each against the winner of the other half, which this input
    // did not play in; the winner so far stays in a register, and a conditional move, not a
    // branch the merge could not predict, keeps the smaller.
    for (; node > 1; node /= 2) {
      const std::uint64_t other = nodes_[node ^ 1];
      best = other < best ? other : best;
      nodes_[node / 2] = best;
    }
  }

  // The input with the smallest key, the input numbered lowest among equal keys; nullopt when
  // every input is out.
  std::optional<std::size_t> first() const {
    if (nodes_[1] == kOut) return std::nullopt;
    return static_cast<std::size_t>(nodes_[1] & kMaxInputs);
  }

 private:
  std::size_t leaves_ = 1;
  std::vector<std::uint64_t> nodes_;
};

}  // namespace common
