// The batches on a recording device: which draw calls leave them, over which
// indices and vertices.
#include "engine/render/QuadBatch.h"
#include "engine/render/RenderEnums.h"
#include "engine/render/TPrimitiveBatch.h"
#include "testsupport/media/RecordingDevice.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Kest;
using Kest::Testing::RecordingDevice;

namespace {

using MeshBatch = TPrimitiveBatch<VERTEX_XYZ_C_UV>;

void WriteLine(VERTEX_XYZ_C_UV* v, float x)
{
    ASSERT_NE(v, nullptr);
    v[0].x = x;
    v[1].x = x + 1.0f;
}

}

TEST(PrimitiveBatch, ConsecutiveLinesMergeIntoOneDraw)
{
    RecordingDevice device;
    MeshBatch batch(&device, 6144, 2048);
    batch.Begin();
    WriteLine(batch.AddVertices(PrimitiveKind::Lines, false, nullptr, 0, 2), 10.0f);
    WriteLine(batch.AddVertices(PrimitiveKind::Lines, false, nullptr, 0, 2), 20.0f);
    EXPECT_TRUE(device.draws.empty()) << "nothing is drawn before the flush";
    batch.End();
    ASSERT_EQ(device.draws.size(), 1u);
    const auto& draw = device.draws[0];
    EXPECT_EQ(draw.kind, PrimitiveKind::Lines);
    EXPECT_FALSE(draw.indexed);
    EXPECT_EQ(draw.first, 0);
    EXPECT_EQ(draw.count, 4);
    EXPECT_EQ(draw.Vertex(2).x, 20.0f);
    EXPECT_FALSE(batch.IsBegun());
}

TEST(PrimitiveBatch, KindChangeFlushesAndIndexedMeshesMergeWithShiftedIndices)
{
    RecordingDevice device;
    MeshBatch batch(&device, 6144, 2048);
    batch.Begin();
    WriteLine(batch.AddVertices(PrimitiveKind::Lines, false, nullptr, 0, 2), 0.0f);
    const uint16_t triangle[3] { 0, 1, 2 };
    const uint16_t quad[6] { 0, 1, 2, 2, 3, 0 };
    ASSERT_NE(batch.AddVertices(PrimitiveKind::Triangles, true, triangle, 3, 3), nullptr);
    ASSERT_EQ(device.draws.size(), 1u) << "the line leaves before the mesh";
    EXPECT_EQ(device.draws[0].kind, PrimitiveKind::Lines);
    ASSERT_NE(batch.AddVertices(PrimitiveKind::Triangles, true, quad, 6, 4), nullptr);
    batch.Flush();
    ASSERT_EQ(device.draws.size(), 2u);
    const auto& mesh = device.draws[1];
    EXPECT_TRUE(mesh.indexed);
    EXPECT_EQ(mesh.first, 0);
    EXPECT_EQ(mesh.count, 9);
    EXPECT_EQ(mesh.baseVertex, 2) << "the mesh run starts behind the line's vertices";
    EXPECT_EQ(mesh.indices, (std::vector<uint16_t> { 0, 1, 2, 3, 4, 5, 5, 6, 3 }));
}

TEST(PrimitiveBatch, RefusesWhatCannotBeWritten)
{
    RecordingDevice device;
    MeshBatch batch(&device, 12, 8);
    const uint16_t indices[16] {};
    EXPECT_EQ(batch.AddVertices(PrimitiveKind::Lines, false, nullptr, 0, 2), nullptr) << "not begun";
    batch.Begin();
    EXPECT_EQ(batch.AddVertices(PrimitiveKind::Triangles, true, indices, 3, 9), nullptr) << "more vertices than fit";
    EXPECT_EQ(batch.AddVertices(PrimitiveKind::Triangles, true, indices, 13, 3), nullptr) << "more indices than fit";
    EXPECT_EQ(batch.GetVertexPosition(), 0);
    EXPECT_EQ(batch.GetIndexPosition(), 0);

    MeshBatch deviceless(nullptr, 12, 8);
    deviceless.Begin();
    EXPECT_EQ(deviceless.AddVertices(PrimitiveKind::Lines, false, nullptr, 0, 2), nullptr) << "no buffers";
    deviceless.End();
}

TEST(PrimitiveBatch, EachBufferRestartsOnItsOwnOverflow)
{
    RecordingDevice device;
    MeshBatch batch(&device, 6, 8);
    batch.Begin();
    const uint16_t triangle[3] { 0, 1, 2 };
    ASSERT_NE(batch.AddVertices(PrimitiveKind::Triangles, true, triangle, 3, 3), nullptr);
    ASSERT_NE(batch.AddVertices(PrimitiveKind::Triangles, true, triangle, 3, 3), nullptr);
    // Indices are full (6 of 6), vertices are not (6 of 8).
    ASSERT_NE(batch.AddVertices(PrimitiveKind::Triangles, true, triangle, 3, 1), nullptr);
    ASSERT_EQ(device.draws.size(), 1u);
    EXPECT_EQ(device.draws[0].count, 6);
    EXPECT_EQ(batch.GetIndexPosition(), 3);
    EXPECT_EQ(batch.GetVertexPosition(), 7);
    batch.End();
    ASSERT_EQ(device.draws.size(), 2u);
    EXPECT_EQ(device.draws[1].first, 0);
    EXPECT_EQ(device.draws[1].baseVertex, 6);
    EXPECT_EQ(device.draws[1].indices, (std::vector<uint16_t> { 0, 1, 2 }));
}

TEST(QuadBatch, AddQuadsRefusesCountsOutsideTheCapacity)
{
    RecordingDevice device;
    QuadBatch batch(&device, 2048);
    batch.Begin();
    EXPECT_EQ(batch.AddQuads(0), nullptr);
    EXPECT_EQ(batch.AddQuads(-1), nullptr);
    EXPECT_EQ(batch.AddQuads(2049), nullptr);
    EXPECT_NE(batch.AddQuads(2048), nullptr);
}

TEST(QuadBatch, OverflowDrawsTheFullRunAndRestartsAtSlotZero)
{
    RecordingDevice device;
    QuadBatch batch(&device, 2048);
    batch.Begin();
    for (int i = 0; i < 2049; ++i) {
        VERTEX_XYZ_C_UV* v = batch.AddQuads(1);
        ASSERT_NE(v, nullptr);
        v[0].x = static_cast<float>(i);
    }
    ASSERT_EQ(device.draws.size(), 1u);
    EXPECT_EQ(device.draws[0].count, 6 * 2048);
    EXPECT_EQ(device.draws[0].Vertex(6 * 2047).x, 2047.0f);
    EXPECT_EQ(batch.GetPosition(), 1);
    batch.End();
    ASSERT_EQ(device.draws.size(), 2u);
    const auto& last = device.draws[1];
    EXPECT_EQ(last.first, 0);
    EXPECT_EQ(last.count, 6);
    EXPECT_EQ(last.baseVertex, 0);
    EXPECT_EQ(last.Vertex(0).x, 2048.0f);
}

TEST(QuadBatch, ALaterRunAppendsWithItsOwnBaseVertex)
{
    RecordingDevice device;
    QuadBatch batch(&device, 2048);
    batch.Begin();
    ASSERT_NE(batch.AddQuads(10), nullptr);
    batch.Flush();
    VERTEX_XYZ_C_UV* v = batch.AddQuads(1);
    ASSERT_NE(v, nullptr);
    batch.End();
    ASSERT_EQ(device.draws.size(), 2u);
    const auto& run = device.draws[1];
    EXPECT_EQ(run.first, 60);
    EXPECT_EQ(run.count, 6);
    EXPECT_EQ(run.baseVertex, 40);
    EXPECT_EQ(run.indices, (std::vector<uint16_t> { 0, 1, 2, 2, 3, 0 }));
    EXPECT_EQ(device.buffersCreated, 2) << "buffers are made once and kept";
}
