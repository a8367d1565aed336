#include "engine/core/Random.h"

#include "engine/core/Clock.h"

#include <mutex>

namespace Kest {

namespace {

// Per-thread state, as in the C runtime the sequence was taken from. Both are
// constant-initialised, so a draw costs no first-use check.
thread_local RandGenerator t_ownGenerator;
thread_local RandGenerator* t_swappedGenerator = nullptr;

RandGenerator& ThreadGenerator()
{
    RandGenerator* swapped = t_swappedGenerator;
    return swapped ? *swapped : t_ownGenerator;
}

struct ProgramEngine {
    std::mutex mutex;
    Random::Engine engine { static_cast<uint32_t>(GetMonotonicMs()) };
};

ProgramEngine& Program()
{
    static ProgramEngine program;
    return program;
}

}

void SRand(uint32_t seed)
{
    ThreadGenerator().Seed(seed);
}

int Rand()
{
    return ThreadGenerator().Next();
}

RandGenerator* SwapThreadRandGenerator(RandGenerator* generator)
{
    return std::exchange(t_swappedGenerator, generator);
}

Random::Engine& Random::ThreadEngine()
{
    thread_local Engine engine { std::random_device {}() };
    return engine;
}

void Random::SeedThread(uint32_t seed)
{
    ThreadEngine().seed(seed);
}

int32_t Random::ProgramUniformInt(int32_t low, int32_t high)
{
    ProgramEngine& program = Program();
    std::lock_guard lock(program.mutex);
    return UniformInt(program.engine, low, high);
}

void Random::SeedProgram(uint32_t seed)
{
    ProgramEngine& program = Program();
    std::lock_guard lock(program.mutex);
    program.engine.seed(seed);
}

int32_t Random::UniformInt(Engine& engine, int32_t low, int32_t high)
{
    // Multiply-and-shift with rejection: the high word of draw * range is
    // uniform in 0..range-1 once the few low words that would favour some
    // results are drawn again. A range of 2^32 wraps to 0 and takes the draw as it is.
    const uint32_t range = static_cast<uint32_t>(high) - static_cast<uint32_t>(low) + 1u;
    uint32_t draw = static_cast<uint32_t>(engine());
    if (range == 0)
        return static_cast<int32_t>(static_cast<uint32_t>(low) + draw);
    uint64_t product = uint64_t(draw) * range;
    uint32_t lowWord = static_cast<uint32_t>(product);
    if (lowWord < range) {
        const uint32_t threshold = (0u - range) % range;
        while (lowWord < threshold) {
            draw = static_cast<uint32_t>(engine());
            product = uint64_t(draw) * range;
            lowWord = static_cast<uint32_t>(product);
        }
    }
    return static_cast<int32_t>(static_cast<uint32_t>(low) + static_cast<uint32_t>(product >> 32));
}

}
