#include "engine/core/Random.h"

namespace Kest {

namespace {
// Per-thread state, as in the C runtime the sequence was taken from.
thread_local uint32_t t_randState = 1;
}

void SRand(uint32_t seed)
{
    t_randState = seed;
}

int Rand()
{
    t_randState = t_randState * 214013u + 2531011u;
    return static_cast<int>((t_randState >> 16) & 0x7FFFu);
}

}
