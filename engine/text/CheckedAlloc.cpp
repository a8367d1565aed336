#include "engine/text/CheckedAlloc.h"

#include <cstdlib>

namespace Kest {

// A zero-byte request may legally give null; ask for one byte so that null
// always means exhaustion.

void* CheckedMalloc(size_t size)
{
    void* block = std::malloc(size ? size : 1);
    if (!block)
        std::abort();
    return block;
}

void* CheckedCalloc(size_t count, size_t size)
{
    void* block = std::calloc(count ? count : 1, size ? size : 1);
    if (!block)
        std::abort();
    return block;
}

void* CheckedRealloc(void* block, size_t size)
{
    void* grown = std::realloc(block, size ? size : 1);
    if (!grown)
        std::abort();
    return grown;
}

}
