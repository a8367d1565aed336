#include "engine/text/ObjectIdGenerator.h"

#include "engine/core/Clock.h"

#include <random>

namespace Kest {

ObjectIdGenerator::ObjectIdGenerator()
{
    std::random_device entropy;
    m_machine = entropy() & 0xFFFFFFu;
    m_process = uint16_t(entropy());
    m_counter.store(entropy() & 0xFFFFFFu);
}

ObjectIdGenerator::ObjectIdGenerator(uint32_t machine, uint16_t process, uint32_t counter)
    : m_machine(machine & 0xFFFFFFu)
    , m_process(process)
    , m_counter(counter)
{
}

ObjectIdGenerator& ObjectIdGenerator::Shared()
{
    static ObjectIdGenerator generator;
    return generator;
}

ObjectId ObjectIdGenerator::Next()
{
    return Next(uint32_t(GetUnixTimeMs() / 1000));
}

ObjectId ObjectIdGenerator::Next(uint32_t unixSeconds)
{
    uint32_t counter = m_counter.fetch_add(1, std::memory_order_relaxed) + 1;
    return ObjectId(unixSeconds, m_machine, m_process, counter & 0xFFFFFFu);
}

}
