/*
 * All draws advance one shared generator, so the same seed and the same sequence of calls give the
 * same results. It starts from seed 0 until Seed replaces the state.
 */
#include "engine/core/Random.hpp"

namespace engine {
namespace {

// xoshiro256** seeded through splitmix64: small, fast and fully specified.
struct Generator {
    std::uint64_t s[4];

    explicit Generator(std::uint64_t seed) { Reseed(seed); }

    void Reseed(std::uint64_t seed) {
        // The seed moves on before each word, so the four words differ and the state cannot be all
        // zero, which xoshiro could never leave.
        for (auto& word : s) {
            seed += 0x9E3779B97F4A7C15ull;
            std::uint64_t z = seed;
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
            word = z ^ (z >> 31);
        }
    }

    static std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

    std::uint64_t Next() {
        const std::uint64_t result = Rotl(s[1] * 5, 7) * 9;
        const std::uint64_t t = s[1] << 17;
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= t;
        s[3] = Rotl(s[3], 45);
        return result;
    }
};

Generator& Source() {
    static Generator generator(0);
    return generator;
}

// Uniform in [0, 1], both ends reachable: 24 bits over 2^24 - 1 steps.
float UnitClosed() {
    constexpr std::uint64_t Steps = (1u << 24) - 1;
    // The shift keeps the top 24 bits, 0 to 16777215; dividing by 16777215 makes exactly 1
    // reachable.
    return static_cast<float>(static_cast<double>(Source().Next() >> 40) / static_cast<double>(Steps));
}

}  // namespace

void Random::Seed(std::uint64_t seed) {
    Source().Reseed(seed);
}

float Random::Range(float min, float max) {
    const float t = UnitClosed();
    // Returns max itself, which the formula below could miss by rounding.
    if (t >= 1.0f) return max;
    return min + (max - min) * t;
}

int Random::Range(int min, int max) {
    // Here max is exclusive; an empty range gives min without using a draw.
    if (max <= min) return min;
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Rejection keeps the draw unbiased for every span.
    const std::uint64_t limit = UINT64_MAX - (UINT64_MAX % span);
    // With span 10 the limit ends in 610 and the six draws from there up are retried, leaving each
    // remainder equally likely.
    std::uint64_t bits;
    do bits = Source().Next();
    while (bits >= limit);
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(bits % span));
}

glm::vec3 Random::InsideUnitSphere() {
    // Points in the cube but outside the sphere are drawn again, so the number of draws used
    // varies.
    for (;;) {
        const glm::vec3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.0f) return p;
    }
}

std::uint64_t Random::NextBits() {
    return Source().Next();
}

}  // namespace engine
