#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

namespace Kest {

// The engine's mutual-exclusion primitive for data shared between the main
// thread and worker threads. Recursive: the thread that holds it may enter again
// and must leave as often as it entered.
//
// Callers use the handle form (Create / Enter / Leave / Destroy) or keep one as a
// member and lock it with std::lock_guard / std::unique_lock.
class CriticalSection {
public:
    CriticalSection() = default;
    ~CriticalSection() = default;

    CriticalSection(const CriticalSection&) = delete;
    CriticalSection& operator=(const CriticalSection&) = delete;

    // A new section owned by the caller, to be freed with Destroy.
    static CriticalSection* Create();
    // Blocks until the calling thread owns the section. A null handle is ignored.
    static void Enter(CriticalSection* section);
    // Releases one level of ownership; always 0. A thread that does not hold the
    // section changes nothing (an unbalanced leave must not unlock another
    // thread's section).
    static int Leave(CriticalSection* section);
    // Frees a section made by Create; null is ignored.
    static void Destroy(CriticalSection* section);

    // Standard lockable interface, so the section works with std::lock_guard.
    void lock();
    bool try_lock();
    void unlock();

    // True when the calling thread holds the section.
    bool IsHeldByCurrentThread() const;
    // How many times the calling thread has entered without leaving (0 for a
    // thread that does not hold it).
    int GetRecursionCount() const;

    // Frees the section with Destroy, for unique_ptr owners.
    struct Deleter {
        void operator()(CriticalSection* section) const { Destroy(section); }
    };

private:
    std::recursive_mutex m_mutex;
    // Written only by the holding thread while it holds the mutex; read by any
    // thread to tell whether it is the holder.
    std::atomic<std::thread::id> m_owner {};
    int m_depth { 0 };
};

using CriticalSectionPtr = std::unique_ptr<CriticalSection, CriticalSection::Deleter>;

}
