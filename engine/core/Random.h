#pragma once

#include <cstdint>
#include <iterator>
#include <random>
#include <utility>

namespace Kest {

// The C runtime generator the game's formulas were tuned against: results lie in
// 0..RandMax and a seed gives the same sequence on every platform. glibc's rand()
// ranges over 0..2^31-1 and must not be used in its place.
inline constexpr int RandMax = 32767;

// That generator as a value: a component (or a test) that owns one draws a
// sequence of its own, which no other code advances.
class RandGenerator {
public:
    RandGenerator() = default;
    explicit RandGenerator(uint32_t seed) : m_state(seed) {}

    void Seed(uint32_t seed) { m_state = seed; }
    // The next value, 0..RandMax.
    int Next()
    {
        m_state = m_state * 214013u + 2531011u;
        return static_cast<int>((m_state >> 16) & 0x7FFFu);
    }

private:
    // A fresh generator runs as if seeded with 1, as the C runtime's does.
    uint32_t m_state { 1 };
};

// Seeds the calling thread's generator; each thread starts as if seeded with 1.
void SRand(uint32_t seed);

// The next value of the calling thread's sequence, 0..RandMax.
int Rand();

// Puts generator (not owned) behind the calling thread's Rand and SRand until
// it is replaced; null gives the thread back its own generator, which kept its
// place in the sequence. Returns the generator that was in use, null for the
// thread's own, so that a scope can put it back.
RandGenerator* SwapThreadRandGenerator(RandGenerator* generator);

// Mersenne-twister draws. The output of std::mt19937 is fixed by the standard;
// the library distributions are not (std::uniform_int_distribution draws
// differently under each standard library), so draws go through UniformInt.
// Code that builds an engine with the default seed for a repeatable series
// uses std::mt19937 directly.
class Random {
public:
    using Engine = std::mt19937;

    // The calling thread's engine, seeded once, on first use, from
    // std::random_device.
    static Engine& ThreadEngine();
    // Reseeds the calling thread's engine, so that its draws repeat (tests).
    static void SeedThread(uint32_t seed);

    // A draw from the one engine the whole program shares, seeded on first
    // use from the millisecond clock; any thread may draw.
    static int32_t ProgramUniformInt(int32_t low, int32_t high);
    static void SeedProgram(uint32_t seed);

    // A uniform integer in low..high (both included, low <= high), the same
    // for an engine state under every standard library.
    static int32_t UniformInt(Engine& engine, int32_t low, int32_t high);
    static int32_t UniformInt(int32_t low, int32_t high) { return UniformInt(ThreadEngine(), low, high); }

    // Shuffles [first, last) uniformly: Fisher-Yates from the front, each
    // position swapped with a uniformly chosen earlier-or-same position.
    template <class Iterator>
    static void Shuffle(Iterator first, Iterator last, Engine& engine);
    template <class Iterator>
    static void Shuffle(Iterator first, Iterator last) { Shuffle(first, last, ThreadEngine()); }
};

template <class Iterator>
void Random::Shuffle(Iterator first, Iterator last, Engine& engine)
{
    using Difference = typename std::iterator_traits<Iterator>::difference_type;
    const Difference count = std::distance(first, last);
    // Position 0 could only swap with itself: it takes no draw.
    for (Difference i = 1; i < count; ++i) {
        const auto j = UniformInt(engine, 0, static_cast<int32_t>(i));
        if (j != i) {
            using std::swap;
            swap(first[i], first[j]);
        }
    }
}

}
