#pragma once

#include "engine/core/Random.h"

#include <cstdint>

namespace Kest::Testing {

// Makes the calling thread's random draws repeatable for as long as it lives:
// Rand and SRand use a generator of the scope's own, seeded with the seed, and
// the thread's Mersenne twister and the program-wide one are reseeded with it.
// On exit the thread's generator and twister are put back as they were; the
// program-wide twister (seeded from the clock, never repeatable) keeps the
// test's seed.
class RandomScope {
public:
    explicit RandomScope(uint32_t seed);
    ~RandomScope();
    RandomScope(const RandomScope&) = delete;
    RandomScope& operator=(const RandomScope&) = delete;

    RandGenerator& Generator() { return m_generator; }

private:
    RandGenerator m_generator;
    RandGenerator* m_previousGenerator { nullptr };
    Random::Engine m_savedThreadEngine;
};

}
