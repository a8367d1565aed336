#pragma once

#include <cstddef>

namespace Kest {

// malloc, calloc and realloc whose failure ends the process at once (abort):
// running out of memory is never reported to callers, so no caller checks for
// null. Blocks are released with std::free.
void* CheckedMalloc(size_t size);
void* CheckedCalloc(size_t count, size_t size);
void* CheckedRealloc(void* block, size_t size);

// Told the size of every block the three hand out (a realloc counts as a new
// block of its new size), for programs that count their allocations; none by
// default. Install it before other threads allocate.
using CheckedAllocObserver = void (*)(size_t size);
void SetCheckedAllocObserver(CheckedAllocObserver observer);

}
