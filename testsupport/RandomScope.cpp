#include "testsupport/RandomScope.h"

namespace Kest::Testing {

RandomScope::RandomScope(uint32_t seed)
    : m_generator(seed)
    , m_savedThreadEngine(Random::ThreadEngine())
{
    m_previousGenerator = SwapThreadRandGenerator(&m_generator);
    Random::SeedThread(seed);
    Random::SeedProgram(seed);
}

RandomScope::~RandomScope()
{
    SwapThreadRandGenerator(m_previousGenerator);
    Random::ThreadEngine() = m_savedThreadEngine;
}

}
