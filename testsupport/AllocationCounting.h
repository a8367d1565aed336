#pragma once

// Opts a program into allocation counting (testsupport/AllocationCounter.h).
// Include it from exactly one file of the program: it replaces every form of
// the global operator new and delete, and hooks the engine's checked
// allocations. Every form is replaced, so no block passes between these
// operators and another allocator's (a sanitizer's among them).

#include "engine/text/CheckedAlloc.h"
#include "testsupport/AllocationCounter.h"

#include <algorithm>
#include <cstdlib>
#include <new>

namespace Kest::Testing::Detail {

inline void* CountedMalloc(std::size_t size) noexcept
{
    CountAllocation(size);
    return std::malloc(size ? size : 1);
}

inline void* CountedAlignedMalloc(std::size_t size, std::align_val_t alignment) noexcept
{
    CountAllocation(size);
    void* block = nullptr;
    const std::size_t align = std::max(static_cast<std::size_t>(alignment), sizeof(void*));
    return posix_memalign(&block, align, size ? size : 1) == 0 ? block : nullptr;
}

inline const bool g_countingOptedIn = [] {
    SetCheckedAllocObserver(&CountAllocation);
    g_countingInstalled.store(true, std::memory_order_relaxed);
    return true;
}();

}

// The replacements allocate with malloc, so free is the matching release; the
// compiler cannot see that pairing through the replaced operators.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size)
{
    if (void* block = Kest::Testing::Detail::CountedMalloc(size))
        return block;
    throw std::bad_alloc();
}

void* operator new[](std::size_t size)
{
    if (void* block = Kest::Testing::Detail::CountedMalloc(size))
        return block;
    throw std::bad_alloc();
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return Kest::Testing::Detail::CountedMalloc(size);
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return Kest::Testing::Detail::CountedMalloc(size);
}

void* operator new(std::size_t size, std::align_val_t alignment)
{
    if (void* block = Kest::Testing::Detail::CountedAlignedMalloc(size, alignment))
        return block;
    throw std::bad_alloc();
}

void* operator new[](std::size_t size, std::align_val_t alignment)
{
    if (void* block = Kest::Testing::Detail::CountedAlignedMalloc(size, alignment))
        return block;
    throw std::bad_alloc();
}

void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return Kest::Testing::Detail::CountedAlignedMalloc(size, alignment);
}

void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return Kest::Testing::Detail::CountedAlignedMalloc(size, alignment);
}

void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
void operator delete(void* block, std::align_val_t) noexcept { std::free(block); }
void operator delete[](void* block, std::align_val_t) noexcept { std::free(block); }
void operator delete(void* block, std::align_val_t, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete[](void* block, std::align_val_t, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete(void* block, std::size_t, std::align_val_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept { std::free(block); }
