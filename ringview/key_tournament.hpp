// The smallest of up to 64 merge keys, kept in a tournament tree so that replacing one key
// costs six comparisons instead of a scan over every input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace ringview {

class KeyTournament {
 public:
  // Every key starts as `none`, which must compare above every real key.
  KeyTournament(std::size_t keys, std::uint64_t none) {
    while (leaves_ < keys) leaves_ *= 2;
    tree_.assign(2 * leaves_, none);
  }

  void set(std::size_t i, std::uint64_t key) {
    std::size_t node = leaves_ + i;
    tree_[node] = key;
    for (node /= 2; node >= 1; node /= 2) {
      const std::uint64_t left = tree_[2 * node];
      const std::uint64_t right = tree_[2 * node + 1];
      tree_[node] = left < right ? left : right;
    }
  }

  std::uint64_t smallest() const { return tree_[1]; }

 private:
  std::size_t leaves_ = 1;
  std::vector<std::uint64_t> tree_;
};

}  // namespace ringview
