// The input that comes first in a merge of many sorted inputs, found in a tournament tree over
// one cached key per input: replacing the key of the input just taken costs one comparison per
// level (six for 64 inputs) instead of a scan over every input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace common {

class MergeTree {
 public:
  // The key of an input that offers nothing; every real key lies below it.
  static constexpr std::uint64_t kOut = ~std::uint64_t{0};

  // Every input starts out of the merge.
  explicit MergeTree(std::size_t inputs) {
    while (leaves_ < inputs) leaves_ *= 2;
    nodes_.resize(2 * leaves_);
    for (std::size_t i = 0; i < leaves_; ++i) nodes_[leaves_ + i] = Node{kOut, static_cast<std::uint32_t>(i)};
    // With every key equal, each match goes to the left, lower-numbered half.
    for (std::size_t node = leaves_ - 1; node >= 1; --node) nodes_[node] = nodes_[2 * node];
  }

  // Sets the key of one input; kOut takes it out of the merge.
  void set(std::size_t input, std::uint64_t key) {
    std::size_t node = leaves_ + input;
    nodes_[node].key = key;
    // The matches on the way up, each against the winner of the other half, which this input
    // did not play in; the winner so far stays in registers.
    Node best = nodes_[node];
    for (; node > 1; node /= 2) {
      const Node& other = nodes_[node ^ 1];
      // Past a right child (odd), the other is the left half, whose lower-numbered inputs
      // win a tie.
      const bool other_wins = (other.key < best.key) | ((other.key == best.key) & ((node & 1) != 0));
      // Taken by a mask, not a branch, which the merge could not predict.
      const std::uint64_t take = 0 - static_cast<std::uint64_t>(other_wins);
      best.key ^= (best.key ^ other.key) & take;
      best.input ^= (best.input ^ other.input) & static_cast<std::uint32_t>(take);
      nodes_[node / 2] = best;
    }
  }

  // The input with the smallest key, the input numbered lowest among equal keys; nullopt when
  // every input is out.
  std::optional<std::size_t> first() const {
    if (nodes_[1].key == kOut) return std::nullopt;
    return nodes_[1].input;
  }

 private:
  struct Node {
    std::uint64_t key;
    std::uint32_t input;
  };

  std::size_t leaves_ = 1;
  std::vector<Node> nodes_;
};

}  // namespace common
