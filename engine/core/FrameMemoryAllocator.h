#pragma once

#include "engine/core/Object.h"
#include "engine/core/RenderingLoop.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace Kest {

// Scratch memory that lives for one rendered frame. It follows the rendering
// loop's frame notifications and takes all its memory back at the start of
// every frame, so per-frame data costs a pointer bump instead of a heap
// allocation. The platform layer registers one (chunk size 256 KiB) as a
// service; the screen capture drives the same two notifications by hand.
class FrameMemoryAllocator : public Object, public RenderingLoop::Listener {
    KEST_METAINFO(FrameMemoryAllocator, Object)
public:
    static constexpr int32_t DefaultChunkSize = 262144;

    // Subscribes to the loop's frame notifications (a null loop leaves them to
    // the caller). The chunk size is rounded up to a multiple of 4.
    FrameMemoryAllocator(RenderingLoop* renderingLoop, int32_t chunkSize);
    ~FrameMemoryAllocator() override;
    FrameMemoryAllocator(const FrameMemoryAllocator&) = delete;
    FrameMemoryAllocator& operator=(const FrameMemoryAllocator&) = delete;

    // Every chunk becomes free again and filling starts at the first one.
    // The loop's draw notifications lead here; the screen capture calls
    // them directly around its extra frame.
    virtual void OnFrameBegin();
    virtual void OnFrameEnd();
    void OnBeforeDraw() override { OnFrameBegin(); }
    void OnDrawDone() override { OnFrameEnd(); }

    // Memory aligned to 16 bytes that stays valid until the next frame begins.
    // Requests larger than the chunk size get a chunk of their own size. Chunks
    // are kept for later frames, so after a few frames nothing is allocated.
    void* Allocate(size_t bytes);

    int32_t GetChunkSize() const { return m_chunkSize; }
    size_t GetChunkCount() const { return m_chunks.size(); }
    int32_t GetCurrentChunk() const { return m_currentChunk; }
    bool IsInFrame() const { return m_inFrame; }

private:
    static constexpr size_t Alignment = 16;

    struct Chunk {
        // Set when the chunk is made.
        std::byte* start { nullptr };
        size_t size { 0 };
        // Working copies, reset to the two above when a frame begins.
        std::byte* cursor { nullptr };
        size_t remaining { 0 };
    };
    struct ChunkDeleter {
        void operator()(Chunk* chunk) const;
    };

    int32_t m_chunkSize { 0 };
    std::vector<std::unique_ptr<Chunk, ChunkDeleter>> m_chunks;
    int32_t m_currentChunk { 0 };
    bool m_inFrame { false };
    TokenPtr<RenderingLoop::Listener> m_loopToken;
};

}
