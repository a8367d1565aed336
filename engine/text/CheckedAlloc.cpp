#include "engine/text/CheckedAlloc.h"

#include <atomic>
#include <cstdlib>

namespace Kest {

namespace {

std::atomic<CheckedAllocObserver> g_observer { nullptr };

void Observe(size_t size)
{
    if (CheckedAllocObserver observer = g_observer.load(std::memory_order_relaxed))
        observer(size);
}

}

void SetCheckedAllocObserver(CheckedAllocObserver observer)
{
    g_observer.store(observer, std::memory_order_relaxed);
}

// A zero-byte request may legally give null; ask for one byte so that null
// always means exhaustion.

void* CheckedMalloc(size_t size)
{
    void* block = std::malloc(size ? size : 1);
    if (!block)
        std::abort();
    Observe(size);
    return block;
}

void* CheckedCalloc(size_t count, size_t size)
{
    void* block = std::calloc(count ? count : 1, size ? size : 1);
    if (!block)
        std::abort();
    Observe(count * size);
    return block;
}

void* CheckedRealloc(void* block, size_t size)
{
    void* grown = std::realloc(block, size ? size : 1);
    if (!grown)
        std::abort();
    Observe(size);
    return grown;
}

}
