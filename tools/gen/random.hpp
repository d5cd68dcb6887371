// A small deterministic generator, so that a seed always gives the same sample dump.
#pragma once

#include <cstdint>

namespace gen {

class Random {
 public:
  explicit Random(std::uint32_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}

  std::uint32_t next() {
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    return static_cast<std::uint32_t>((state_ * 0x2545F4914F6CDD1Dull) >> 32);
  }
  // A value in [0, bound), bound > 0.
  std::uint32_t below(std::uint32_t bound) { return next() % bound; }
  bool chance(std::uint32_t percent) { return below(100) < percent; }

 private:
  std::uint64_t state_;
};

}  // namespace gen
