#pragma once

#include <array>
#include <cstdint>

namespace tesvora::bank {

// The generator every draw takes its numbers from: xoshiro256**, its state filled from a
// 64-bit seed by SplitMix64, with a bounded-integer method of its own. Nothing here comes from
// the standard library's distributions, whose results differ between implementations, so one
// seed gives the same draws with every compiler and platform.
class RandomEngine {
public:
    // An engine started from `seed`; every seed, 0 included, is valid.
    explicit RandomEngine(std::uint64_t seed = 0);

    // An engine with exactly this state, as the generator's authors publish it; an all-zero
    // state would give only zeros and is replaced by the state of seed 0.
    static RandomEngine fromState(const std::array<std::uint64_t, 4>& state);

    // Restarts the sequence from `seed`.
    void reseed(std::uint64_t seed);

    // The next 64 random bits.
    std::uint64_t next();

    // A value from 0 to bound - 1, each equally likely (multiply-shift with rejection, so no
    // value is favoured whatever the bound); 0 for a bound of 0 or 1.
    std::uint64_t below(std::uint64_t bound);

private:
    std::array<std::uint64_t, 4> m_state {};
};

} // namespace tesvora::bank
