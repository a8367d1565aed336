#include "engine/core/FrameMemoryAllocator.h"

#include <algorithm>
#include <new>

namespace Kest {

FrameMemoryAllocator::FrameMemoryAllocator(RenderingLoop* renderingLoop, int32_t chunkSize)
    : m_chunkSize(chunkSize > 0 ? static_cast<int32_t>(std::min<int64_t>((int64_t { chunkSize } + 3) & ~int64_t { 3 }, INT32_MAX & ~3)) : 0)
{
    if (renderingLoop)
        m_loopToken = renderingLoop->AddListener(this);
}

FrameMemoryAllocator::~FrameMemoryAllocator() = default;

void FrameMemoryAllocator::ChunkDeleter::operator()(Chunk* chunk) const
{
    ::operator delete[](chunk->start, std::align_val_t(Alignment));
    delete chunk;
}

void FrameMemoryAllocator::OnFrameBegin()
{
    for (auto& chunk : m_chunks) {
        chunk->cursor = chunk->start;
        chunk->remaining = chunk->size;
    }
    m_currentChunk = 0;
    m_inFrame = true;
}

void FrameMemoryAllocator::OnFrameEnd()
{
    m_inFrame = false;
}

void* FrameMemoryAllocator::Allocate(size_t bytes)
{
    if (bytes > SIZE_MAX - Alignment)
        return nullptr;
    // Every block is a multiple of the alignment, so cursors stay aligned.
    const size_t need = std::max<size_t>((bytes + Alignment - 1) & ~(Alignment - 1), Alignment);
    for (;; ++m_currentChunk) {
        if (static_cast<size_t>(m_currentChunk) == m_chunks.size()) {
            const size_t size = std::max(need, static_cast<size_t>(m_chunkSize));
            std::unique_ptr<Chunk, ChunkDeleter> chunk(new Chunk);
            chunk->start = static_cast<std::byte*>(::operator new[](size, std::align_val_t(Alignment)));
            chunk->size = size;
            chunk->cursor = chunk->start;
            chunk->remaining = size;
            m_chunks.push_back(std::move(chunk));
        }
        Chunk& chunk = *m_chunks[static_cast<size_t>(m_currentChunk)];
        if (chunk.remaining >= need) {
            void* block = chunk.cursor;
            chunk.cursor += need;
            chunk.remaining -= need;
            return block;
        }
    }
}

}
