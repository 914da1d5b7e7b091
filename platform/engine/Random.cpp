/*
 * Keeps one generator state for the whole process and shapes its raw 32-bit output into integers
 * and floats. The state is seeded from the steady clock on first use, so a repeatable run must
 * call InitState before its first draw and then draw in the same order. Rejection means one call
 * may consume several raw numbers.
 */
#include "engine/Random.h"

#include <chrono>

namespace Engine {
namespace {

// xoshiro128** by Blackman and Vigna: small state, fast, good statistical quality.
struct Xoshiro128 {
    uint32_t s[4];

    void Seed(uint32_t seed) {
        // splitmix32 spreads one seed over the four state words.
        uint32_t z = seed;
        // Each word mixes a different z through reversible steps, so the four words differ and the
        // state cannot be all zero, where xoshiro would stay stuck.
        for (uint32_t& word : s) {
            z += 0x9E3779B9u;
            uint32_t x = z;
            x = (x ^ (x >> 16)) * 0x85EBCA6Bu;
            x = (x ^ (x >> 13)) * 0xC2B2AE35u;
            word = x ^ (x >> 16);
        }
    }

    // k must be 1 to 31; 0 would shift by 32, which is undefined.
    static uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

    uint32_t Next() {
        uint32_t result = Rotl(s[1] * 5, 7) * 9;
        uint32_t t = s[1] << 9;
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= t;
        s[3] = Rotl(s[3], 11);
        return result;
    }
};

Xoshiro128& Generator() {
    static Xoshiro128 generator = [] {
        Xoshiro128 g{};
        g.Seed(static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
        return g;
    }();
    return generator;
}

} // namespace

void Random::InitState(uint32_t seed) { Generator().Seed(seed); }

uint32_t Random::NextUInt() { return Generator().Next(); }

int Random::Range(int minInclusive, int maxExclusive) {
    // An empty range consumes no raw number, so the sequence does not advance.
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened to 64 bits because the span can reach 2^32 - 1, which overflows int.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Lemire's multiply-and-reject: unbiased without a division on the common path.
    uint64_t product = static_cast<uint64_t>(NextUInt()) * span;
    uint32_t low = static_cast<uint32_t>(product);
    if (low < span) {
        // This is 2^32 mod span: for span 6 it is 4, so a low half of 0 to 3 is redrawn.
        uint32_t threshold = static_cast<uint32_t>((0x100000000ull - span) % span);
        while (low < threshold) {
            product = static_cast<uint64_t>(NextUInt()) * span;
            low = static_cast<uint32_t>(product);
        }
    }
    return static_cast<int>(minInclusive + static_cast<int64_t>(product >> 32));
}

float Random::Value() {
    // 2^24 + 1 evenly spaced values from 0 to 1 inclusive; rejection keeps them equally likely.
    constexpr uint32_t steps = (1u << 24) + 1u;
    // The limit is 255 * steps, so each step gets exactly 255 raw values.
    constexpr uint32_t limit = (0xFFFFFFFFu / steps) * steps;
    uint32_t x;
    do {
        x = NextUInt();
    } while (x >= limit);
    return static_cast<float>(x % steps) / static_cast<float>(1u << 24);
}

float Random::Range(float minInclusive, float maxInclusive) {
    // Reversed bounds also work: 3 and 1 give values from 3 down to 1.
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

} // namespace Engine
