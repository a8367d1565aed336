#include "engine/core/CriticalSection.h"

namespace Kest {

CriticalSection* CriticalSection::Create()
{
    return new CriticalSection();
}

void CriticalSection::Enter(CriticalSection* section)
{
    if (section)
        section->lock();
}

int CriticalSection::Leave(CriticalSection* section)
{
    if (section)
        section->unlock();
    return 0;
}

void CriticalSection::Destroy(CriticalSection* section)
{
    delete section;
}

void CriticalSection::lock()
{
    m_mutex.lock();
    m_owner.store(std::this_thread::get_id(), std::memory_order_relaxed);
    ++m_depth;
}

bool CriticalSection::try_lock()
{
    if (!m_mutex.try_lock())
        return false;
    m_owner.store(std::this_thread::get_id(), std::memory_order_relaxed);
    ++m_depth;
    return true;
}

void CriticalSection::unlock()
{
    // Only the holder ever stores its own id, so a thread reading its own id here
    // really holds the mutex.
    if (!IsHeldByCurrentThread())
        return;
    if (--m_depth == 0)
        m_owner.store(std::thread::id(), std::memory_order_relaxed);
    m_mutex.unlock();
}

bool CriticalSection::IsHeldByCurrentThread() const
{
    return m_owner.load(std::memory_order_relaxed) == std::this_thread::get_id();
}

int CriticalSection::GetRecursionCount() const
{
    return IsHeldByCurrentThread() ? m_depth : 0;
}

}
