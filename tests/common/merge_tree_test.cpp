#include "common/merge_tree.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <stdexcept>
#include <vector>

namespace {

// The first input by a plain scan: smallest key, lowest number on a tie.
std::optional<std::size_t> scan_first(const std::vector<std::uint64_t>& keys) {
  std::optional<std::size_t> best;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (keys[i] != common::MergeTree::kOut && (!best || keys[i] < keys[*best])) best = i;
  }
  return best;
}

}  // namespace

TEST(MergeTree, EmptyOrAllOutOffersNothing) {
  EXPECT_EQ(common::MergeTree(0).first(), std::nullopt);
  common::MergeTree tree(5);
  EXPECT_EQ(tree.first(), std::nullopt);
  tree.set(3, 7);
  EXPECT_EQ(tree.first(), 3u);
  tree.set(3, common::MergeTree::kOut);
  EXPECT_EQ(tree.first(), std::nullopt);
}

TEST(MergeTree, TiesGoToTheLowerInput) {
  common::MergeTree tree(6);
  for (std::size_t i = 0; i < 6; ++i) tree.set(5 - i, 42);
  EXPECT_EQ(tree.first(), 0u);
  tree.set(0, 43);
  EXPECT_EQ(tree.first(), 1u);
  tree.set(4, 41);
  EXPECT_EQ(tree.first(), 4u);
}

// Inputs taken one at a time, as a merge takes them, agree with a scan for every count of
// inputs up to 64 and beyond a power of two; keys repeat often so that ties are tested.
TEST(MergeTree, AgreesWithAScanOverEveryInput) {
  std::mt19937_64 random(11);
  for (std::size_t inputs = 1; inputs <= 70; ++inputs) {
    common::MergeTree tree(inputs);
    std::vector<std::uint64_t> keys(inputs, common::MergeTree::kOut);
    for (std::size_t i = 0; i < inputs; ++i) {
      keys[i] = random() % 8;
      tree.set(i, keys[i]);
    }
    for (int step = 0; step < 300; ++step) {
      const std::optional<std::size_t> expected = scan_first(keys);
      ASSERT_EQ(tree.first(), expected) << inputs << " inputs, step " << step;
      if (!expected) break;
      // The taken input moves on to a later key, or leaves the merge.
      const std::uint64_t next = keys[*expected] + random() % 3;
      keys[*expected] = random() % 16 == 0 ? common::MergeTree::kOut : next;
      tree.set(*expected, keys[*expected]);
    }
  }
}

// The widest key the tree takes, at the highest input number, stays in the merge and still
// loses a tie to a lower input; a tree for more inputs than the number bits hold is refused.
TEST(MergeTree, WidestKeyAtTheLastInputStaysInTheMerge) {
  constexpr std::uint64_t kWidest = (std::uint64_t{1} << common::MergeTree::kKeyBits) - 1;
  common::MergeTree tree(common::MergeTree::kMaxInputs);
  const std::size_t last = common::MergeTree::kMaxInputs - 1;
  tree.set(last, kWidest);
  EXPECT_EQ(tree.first(), last);
  tree.set(3, kWidest);
  EXPECT_EQ(tree.first(), 3u);
  tree.set(3, common::MergeTree::kOut);
  tree.set(last - 1, kWidest - 1);
  EXPECT_EQ(tree.first(), last - 1);
  EXPECT_THROW(common::MergeTree(common::MergeTree::kMaxInputs + 1), std::length_error);
}
