#pragma once
// A seedable uniform random source; the simulator and the tests fix the seed.
#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  explicit Random(std::uint64_t seed) : gen_(seed) {}

  void Seed(std::uint64_t seed) { gen_.seed(seed); }
  // Uniform integer in [min, max]; min when max < min.
  int Inclusive(int min, int max) {
    if (max <= min) return min;
    return std::uniform_int_distribution<int>(min, max)(gen_);
  }
  // Uniform integer in [min, max); min when the range is empty.
  int Exclusive(int min, int max) { return max <= min ? min : Inclusive(min, max - 1); }
  // Uniform float in [min, max).
  float Float(float min, float max) {
    if (max <= min) return min;
    return std::uniform_real_distribution<float>(min, max)(gen_);
  }
  double Unit() { return std::uniform_real_distribution<double>(0.0, 1.0)(gen_); }

 private:
  std::mt19937_64 gen_;
};

}  // namespace engine
