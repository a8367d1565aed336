#pragma once

#include "engine/json/JsonText.h"

#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>

namespace Kest {

// The memory of one JSON tree: nodes, member lists, member names and texts are
// carved from large blocks and all freed at once when the arena goes, so a tree
// of any size costs a few heap blocks instead of one or more per node. Nothing
// carved from it is freed on its own: a value replaced or removed from a tree
// keeps its bytes until the whole tree goes. Not synchronized.
class JsonArena {
public:
    JsonArena() = default;
    ~JsonArena();
    JsonArena(const JsonArena&) = delete;
    JsonArena& operator=(const JsonArena&) = delete;

    // Uninitialized bytes, aligned to 8.
    void* Allocate(size_t size)
    {
        size = (size + 7) & ~size_t { 7 };
        if (static_cast<size_t>(m_end - m_cursor) < size)
            return AllocateSlow(size);
        void* memory = m_cursor;
        m_cursor += size;
        return memory;
    }

    template <typename T, typename... Args>
    T* New(Args&&... args)
    {
        return ::new (Allocate(sizeof(T))) T(std::forward<Args>(args)...);
    }

    // A tree's root: the node is preceded by a pointer to this arena, which
    // is how deleting the root finds the arena to free.
    template <typename T, typename... Args>
    T* NewRoot(Args&&... args)
    {
        void* memory = Allocate(sizeof(JsonArena*) + sizeof(T));
        *static_cast<JsonArena**>(memory) = this;
        return ::new (static_cast<char*>(memory) + sizeof(JsonArena*)) T(std::forward<Args>(args)...);
    }
    static JsonArena* OfRoot(const void* root) { return *(static_cast<JsonArena* const*>(root) - 1); }

    // Copies of texts (zero-terminated). Names carry their string hash.
    const JsonText* NewText(const char* text, int32_t length);
    const JsonText* NewName(const char* text, int32_t length);
    const JsonText* NewName(const char* text, int32_t length, uint32_t hash);

    // Heap bytes the arena holds, for measurements.
    size_t GetReservedBytes() const { return m_reserved; }

private:
    struct Block {
        Block* next;
        size_t size;
    };

    // Blocks grow from kFirstBlock to kLargestBlock; a request larger than a
    // quarter of the largest block gets a block of its own, so big member
    // lists waste nothing at a block's end.
    static constexpr size_t kFirstBlock = 1024;
    static constexpr size_t kLargestBlock = 64 * 1024;

    void* AllocateSlow(size_t size);
    Block* NewBlock(size_t size);

    // The first bytes come from inside the arena itself: a small tree built
    // node by node costs no block at all.
    alignas(8) char m_inline[96];
    char* m_cursor { m_inline };
    char* m_end { m_inline + sizeof(m_inline) };
    Block* m_blocks { nullptr };
    size_t m_nextBlockSize { kFirstBlock };
    size_t m_reserved { 0 };
};

}
