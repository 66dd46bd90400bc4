#include "draw/RandomEngine.h"

namespace tesvora::bank {

namespace {

std::uint64_t rotateLeft(std::uint64_t x, int bits)
{
    return (x << bits) | (x >> (64 - bits));
}

// One step of SplitMix64: advances `state` and gives a well-mixed 64-bit value.
std::uint64_t splitMix(std::uint64_t& state)
{
    std::uint64_t z = (state += 0x9E3779B97F4A7C15u);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
}

struct Product {
    std::uint64_t high;
    std::uint64_t low;
};

// The full 128-bit product, from 32-bit halves so that no compiler extension is needed.
Product multiply(std::uint64_t a, std::uint64_t b)
{
    const std::uint64_t aLow = a & 0xFFFFFFFFu, aHigh = a >> 32;
    const std::uint64_t bLow = b & 0xFFFFFFFFu, bHigh = b >> 32;
    const std::uint64_t lowLow = aLow * bLow, lowHigh = aLow * bHigh;
    const std::uint64_t highLow = aHigh * bLow, highHigh = aHigh * bHigh;
    const std::uint64_t middle = (lowLow >> 32) + (lowHigh & 0xFFFFFFFFu) + (highLow & 0xFFFFFFFFu);
    return { highHigh + (lowHigh >> 32) + (highLow >> 32) + (middle >> 32), (middle << 32) | (lowLow & 0xFFFFFFFFu) };
}

} // namespace

RandomEngine::RandomEngine(std::uint64_t seed)
{
    reseed(seed);
}

RandomEngine RandomEngine::fromState(const std::array<std::uint64_t, 4>& state)
{
    RandomEngine engine;
    if (state != std::array<std::uint64_t, 4> {})
        engine.m_state = state;
    return engine;
}

void RandomEngine::reseed(std::uint64_t seed)
{
    // SplitMix64 never gives four zeros in a row, the one state xoshiro cannot leave.
    for (std::uint64_t& word : m_state)
        word = splitMix(seed);
}

std::uint64_t RandomEngine::next()
{
    const std::uint64_t result = rotateLeft(m_state[1] * 5, 7) * 9;
    const std::uint64_t shifted = m_state[1] << 17;
    m_state[2] ^= m_state[0];
    m_state[3] ^= m_state[1];
    m_state[1] ^= m_state[2];
    m_state[0] ^= m_state[3];
    m_state[2] ^= shifted;
    m_state[3] = rotateLeft(m_state[3], 45);
    return result;
}

std::uint64_t RandomEngine::below(std::uint64_t bound)
{
    if (bound <= 1)
        return 0;
    // The high half of next() * bound is in range; products whose low half falls below
    // 2^64 mod bound are the surplus that would favour some values, so they are drawn again.
    Product product = multiply(next(), bound);
    if (product.low < bound) {
        const std::uint64_t threshold = (0 - bound) % bound;
        while (product.low < threshold)
            product = multiply(next(), bound);
    }
    return product.high;
}

} // namespace tesvora::bank
