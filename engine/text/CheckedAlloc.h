#pragma once

#include <cstddef>

namespace Kest {

// malloc, calloc and realloc whose failure ends the process at once (abort):
// running out of memory is never reported to callers, so no caller checks for
// null. Blocks are released with std::free.
void* CheckedMalloc(size_t size);
void* CheckedCalloc(size_t count, size_t size);
void* CheckedRealloc(void* block, size_t size);

}
