#include "engine/resources/Thread.h"

#include <system_error>

namespace Kest {

Thread::~Thread()
{
    Join();
}

void Thread::Start()
{
    bool expected = false;
    if (!m_running.compare_exchange_strong(expected, true))
        return;
    Join();
    try {
        m_thread = std::thread([this] {
            Run();
            m_running.store(false);
        });
    } catch (const std::system_error&) {
        // Not running after all; the caller learns why from the error.
        m_running.store(false);
        throw;
    }
}

void Thread::Join()
{
    if (m_thread.joinable())
        m_thread.join();
}

}
