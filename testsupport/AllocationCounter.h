#pragma once

// Counts heap allocations of programs that opt in: include
// "testsupport/AllocationCounting.h" from exactly one file of the program (it
// replaces the global operator new and hooks the engine's own allocations).
// Header only, so that benchmark programs share the same counter without the
// test support library.

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace Kest::Testing {

namespace Detail {

// The process-wide tallies are striped: each thread adds to a slot of its own
// cache line, so threads that allocate at once do not fight over one counter.
// Readers add the slots up.
struct alignas(64) AllocationStripe {
    std::atomic<int64_t> allocations { 0 };
    std::atomic<int64_t> bytes { 0 };
};

inline constexpr int AllocationStripes = 64;
inline AllocationStripe g_stripes[AllocationStripes];
inline std::atomic<int> g_nextStripe { 0 };
inline std::atomic<bool> g_countingInstalled { false };
// Trivial thread-locals need no initialisation call, so the allocator may
// touch them at any point of a thread's life.
inline constinit thread_local int t_stripe = -1;
inline constinit thread_local int64_t t_allocations = 0;
inline constinit thread_local int64_t t_allocatedBytes = 0;

inline void CountAllocation(size_t bytes) noexcept
{
    if (t_stripe < 0)
        t_stripe = g_nextStripe.fetch_add(1, std::memory_order_relaxed) % AllocationStripes;
    AllocationStripe& stripe = g_stripes[t_stripe];
    stripe.allocations.fetch_add(1, std::memory_order_relaxed);
    stripe.bytes.fetch_add(static_cast<int64_t>(bytes), std::memory_order_relaxed);
    ++t_allocations;
    t_allocatedBytes += static_cast<int64_t>(bytes);
}

template<std::atomic<int64_t> AllocationStripe::*Field>
int64_t SumStripes()
{
    int64_t sum = 0;
    for (const AllocationStripe& stripe : g_stripes)
        sum += (stripe.*Field).load(std::memory_order_relaxed);
    return sum;
}

}

// Heap allocations and the bytes they asked for, between a mark (construction
// or Mark) and each reading. Every thread's allocations count, or only the
// calling thread's; a counter of the calling thread is read on that thread.
// Counting covers operator new in all its forms and the engine's checked
// malloc, calloc and realloc (a realloc is one allocation of its new size).
class AllocationCounter {
public:
    enum class Scope { AllThreads, ThisThread };

    explicit AllocationCounter(Scope scope = Scope::AllThreads)
        : m_scope(scope)
    {
        Mark();
    }

    void Mark()
    {
        m_allocationsAtMark = ReadAllocations();
        m_bytesAtMark = ReadBytes();
    }

    int64_t GetAllocations() const { return ReadAllocations() - m_allocationsAtMark; }
    int64_t GetBytes() const { return ReadBytes() - m_bytesAtMark; }

    // False unless the program opted in; the counts then stay at zero.
    static bool IsInstalled() { return Detail::g_countingInstalled.load(std::memory_order_relaxed); }

    // Totals of the whole process since it started.
    static int64_t GetProcessAllocations() { return Detail::SumStripes<&Detail::AllocationStripe::allocations>(); }
    static int64_t GetProcessBytes() { return Detail::SumStripes<&Detail::AllocationStripe::bytes>(); }

private:
    int64_t ReadAllocations() const
    {
        return m_scope == Scope::ThisThread ? Detail::t_allocations : GetProcessAllocations();
    }
    int64_t ReadBytes() const
    {
        return m_scope == Scope::ThisThread ? Detail::t_allocatedBytes : GetProcessBytes();
    }

    Scope m_scope { Scope::AllThreads };
    int64_t m_allocationsAtMark { 0 };
    int64_t m_bytesAtMark { 0 };
};

}
