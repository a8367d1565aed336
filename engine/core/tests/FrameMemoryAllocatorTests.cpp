#include "engine/core/FrameMemoryAllocator.h"

#include "engine/core/AutoListenerList.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>

using Kest::FrameMemoryAllocator;
using Kest::RenderingLoop;

namespace {

// A rendering loop that only sends the frame notifications, as the platform's does.
class FakeRenderingLoop : public RenderingLoop {
public:
    Kest::TokenPtr<Listener> AddListener(Listener* listener) override { return m_listeners.AddListener(listener); }

    void RenderFrame()
    {
        m_listeners.Notify([](Listener& l) { l.OnBeforeDraw(); });
        m_listeners.Notify([](Listener& l) { l.OnAfterDraw(); });
        m_listeners.Notify([](Listener& l) { l.OnDrawDone(); });
    }
    size_t GetListenerCount() const { return m_listeners.GetCount(); }

private:
    Kest::AutoListenerList<Listener> m_listeners;
};

}

TEST(FrameMemoryAllocator, FollowsTheLoopsFrames)
{
    FakeRenderingLoop loop;
    {
        FrameMemoryAllocator allocator(&loop, FrameMemoryAllocator::DefaultChunkSize);
        EXPECT_EQ(loop.GetListenerCount(), 1u);
        EXPECT_FALSE(allocator.IsInFrame());
        EXPECT_EQ(allocator.GetChunkCount(), 0u);

        // The first frame with no chunks only resets the index and enters the frame.
        allocator.OnFrameBegin();
        EXPECT_TRUE(allocator.IsInFrame());
        EXPECT_EQ(allocator.GetCurrentChunk(), 0);
        EXPECT_EQ(allocator.GetChunkCount(), 0u);
        allocator.OnFrameEnd();
        EXPECT_FALSE(allocator.IsInFrame());

        loop.RenderFrame();
        EXPECT_FALSE(allocator.IsInFrame());
    }
    // The allocator left the loop when it went.
    EXPECT_EQ(loop.GetListenerCount(), 0u);
}

TEST(FrameMemoryAllocator, RoundsTheChunkSizeUpToFour)
{
    struct Case { int32_t given; int32_t expected; };
    const Case cases[] = { { 262144, 262144 }, { 1, 4 }, { 5, 8 }, { 8, 8 }, { 0, 0 }, { -3, 0 } };
    for (const auto& c : cases)
        EXPECT_EQ(FrameMemoryAllocator(nullptr, c.given).GetChunkSize(), c.expected) << c.given;
}

TEST(FrameMemoryAllocator, HandsOutAlignedBlocksAndReusesThemNextFrame)
{
    FrameMemoryAllocator allocator(nullptr, 64);
    allocator.OnFrameBegin();
    std::set<void*> blocks;
    for (int i = 0; i < 8; ++i) {
        void* block = allocator.Allocate(20); // 32 bytes each: two per chunk
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % 16, 0u);
        std::memset(block, 0xAB, 20);
        blocks.insert(block);
    }
    EXPECT_EQ(blocks.size(), 8u);
    EXPECT_EQ(allocator.GetChunkCount(), 4u);
    EXPECT_EQ(allocator.GetCurrentChunk(), 3);

    void* big = allocator.Allocate(1000); // larger than a chunk: a chunk of its own
    ASSERT_NE(big, nullptr);
    std::memset(big, 0, 1000);
    EXPECT_EQ(allocator.GetChunkCount(), 5u);
    allocator.OnFrameEnd();

    // The next frame starts over in the same memory.
    allocator.OnFrameBegin();
    EXPECT_EQ(allocator.GetCurrentChunk(), 0);
    EXPECT_TRUE(blocks.count(allocator.Allocate(16)));
    EXPECT_EQ(allocator.GetChunkCount(), 5u);
}
