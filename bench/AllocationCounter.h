#pragma once

// Counts every heap allocation of the benchmark program, so a benchmark can
// report allocations per iteration. Include it from exactly one file of a
// program: it replaces the global operator new and delete.

#include <atomic>
#include <cstdlib>
#include <new>

namespace Kest::Bench {

inline std::atomic<long long> g_allocations { 0 };

inline long long AllocationCount()
{
    return g_allocations.load(std::memory_order_relaxed);
}

}

// The replacement new allocates with malloc, so free is the matching release;
// the compiler cannot see that pairing through the replaced operators.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size)
{
    Kest::Bench::g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
