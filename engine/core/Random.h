#pragma once

#include <cstdint>

namespace Kest {

// The C runtime generator the game's formulas were tuned against: results lie in
// 0..RandMax and a seed gives the same sequence on every platform. glibc's rand()
// ranges over 0..2^31-1 and must not be used in its place.
inline constexpr int RandMax = 32767;

// Seeds the calling thread's generator; each thread starts as if seeded with 1.
void SRand(uint32_t seed);

// The next value of the calling thread's sequence, 0..RandMax.
int Rand();

}
