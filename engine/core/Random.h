// Seedable uniform random numbers with the same sequence on every platform (the standard
// distributions are not portable, so the mapping to a range is our own).
#pragma once

#include <cstdint>

namespace engine {

class Random {
public:
    explicit Random(std::uint64_t seed = 0x4b6579686f6c65ull) { Seed(seed); }
    void Seed(std::uint64_t seed);
    // A seed value that differs from run to run (the system's entropy mixed with the clock).
    static std::uint64_t FreshSeed();

    std::uint64_t NextU64();
    // Uniform integer in [minInclusive, maxExclusive); returns minInclusive for an empty range.
    int Range(int minInclusive, int maxExclusive);
    // Uniform float in [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive);
    float Value() { return Range(0.0f, 1.0f); }

private:
    std::uint64_t _s[4];
};

}  // namespace engine
