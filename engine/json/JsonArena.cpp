#include "engine/json/JsonArena.h"

#include <cstdlib>
#include <cstring>

namespace Kest {

JsonArena::~JsonArena()
{
    Block* block = m_blocks;
    while (block != nullptr) {
        Block* next = block->next;
        std::free(block);
        block = next;
    }
}

JsonArena::Block* JsonArena::NewBlock(size_t size)
{
    auto* block = static_cast<Block*>(std::malloc(sizeof(Block) + size));
    if (block == nullptr)
        throw std::bad_alloc();
    block->size = size;
    m_reserved += sizeof(Block) + size;
    return block;
}

void* JsonArena::AllocateSlow(size_t size)
{
    if (size > kLargestBlock / 4) {
        // A block of its own, kept behind the current one so that the current
        // block's free tail stays in use.
        Block* block = NewBlock(size);
        if (m_blocks != nullptr) {
            block->next = m_blocks->next;
            m_blocks->next = block;
        } else {
            block->next = nullptr;
            m_blocks = block;
        }
        return block + 1;
    }
    while (m_nextBlockSize < size)
        m_nextBlockSize *= 2;
    Block* block = NewBlock(m_nextBlockSize);
    block->next = m_blocks;
    m_blocks = block;
    if (m_nextBlockSize < kLargestBlock)
        m_nextBlockSize *= 2;
    m_cursor = reinterpret_cast<char*>(block + 1);
    m_end = m_cursor + block->size;
    void* memory = m_cursor;
    m_cursor += size;
    return memory;
}

const JsonText* JsonArena::NewText(const char* text, int32_t length)
{
    if (length <= 0)
        return &JsonText::Empty();
    return JsonText::Place(Allocate(JsonText::BytesFor(length)), text, length, 0);
}

const JsonText* JsonArena::NewName(const char* text, int32_t length)
{
    return NewName(text, length, HashText(StringViewT<char>(text, length > 0 ? length : 0)));
}

const JsonText* JsonArena::NewName(const char* text, int32_t length, uint32_t hash)
{
    if (length <= 0)
        return &JsonText::Empty();
    return JsonText::Place(Allocate(JsonText::BytesFor(length)), text, length, hash);
}

}
