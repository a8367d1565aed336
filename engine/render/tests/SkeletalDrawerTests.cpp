// The skeletal drawer's matrices, objects attached to joints, and a skinned
// model drawn by the drawer on Mesa and read back.
#include "engine/core/ComponentContainer.h"
#include "engine/graphics/ImageData.h"
#include "engine/render/AttachedObject.h"
#include "engine/render/Canvas.h"
#include "engine/render/ClearParams.h"
#include "engine/render/GLRenderTechniqueFactory.h"
#include "engine/render/IndexBuffer.h"
#include "engine/render/RenderEnums.h"
#include "engine/render/SkeletalAnimationDrawer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureDescription.h"
#include "engine/render/VertexBuffer.h"
#include "engine/render/View3dSettings.h"
#include "engine/render/tests/HeadlessDevice.h"
#include "engine/resources/Model.h"
#include "engine/resources/SkeletalAnimation.h"
#include "engine/resources/SkeletalAnimationFrame.h"
#include "engine/resources/Skeleton.h"
#include "engine/resources/Texture.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

using namespace Kest;

namespace {

std::shared_ptr<Model> MakeModel(std::vector<Bone> bones)
{
    auto model = std::make_shared<Model>();
    model->SetBones(std::move(bones));
    model->SetState(ResourceState::Loaded);
    return model;
}

// Keeps the last placement it was given.
class PlacedObject : public AttachedObject {
public:
    using AttachedObject::AttachedObject;
    void ApplyTransform(const Matrix4& world, float visibility, int32_t drawMode, uint32_t modeColor) override
    {
        placed = world;
        this->visibility = visibility;
        mode = drawMode;
        color = modeColor;
    }
    Matrix4 placed;
    float visibility { 0.0f };
    int32_t mode { 0 };
    uint32_t color { 0 };
};

// Restores the shared 3D view after a test changed it.
struct ViewSettingsScope {
    ViewSettingsScope() : saved(View3dSettings::Shared()) {}
    ~ViewSettingsScope() { View3dSettings::Shared() = saved; }
    View3dSettings saved;
};

}

TEST(SkeletalDrawer, DefaultViewRoundsToWholeNumbersAndCentresTheRectangle)
{
    ViewSettingsScope scope;
    View3dSettings::Shared() = View3dSettings {};
    SkeletalAnimationDrawer drawer(nullptr);
    drawer.SetViewport(100, 200, 640, 480);
    const float expected[3][4] = { { 42, 21, -37, 0 }, { -42, 21, -37, 0 }, { 0, 52, 30, 0 } };
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(drawer.GetViewMatrix().At(r, c), expected[r][c]) << r << c;
    }
    const Matrix4& p = drawer.GetProjectionMatrix();
    EXPECT_FLOAT_EQ(p.At(0, 0), 1.0f / 320);
    EXPECT_FLOAT_EQ(p.At(1, 1), 1.0f / 240);
    EXPECT_FLOAT_EQ(p.At(2, 2), -0.000125f);
    EXPECT_FLOAT_EQ(p.At(3, 2), 0.5f);
    EXPECT_FLOAT_EQ(p.At(3, 3), 1.0f);
    EXPECT_EQ(p.At(3, 0), 0.0f);
    EXPECT_EQ(p.At(0, 3), 0.0f);
    // Translation (-cx, cy, z0) after the view: the centre (420, 440) moves.
    EXPECT_FLOAT_EQ(drawer.GetViewMatrix().At(3, 0), -420.0f);
    EXPECT_FLOAT_EQ(drawer.GetViewMatrix().At(3, 1), 440.0f);
    const RectF bounds = drawer.GetBounds();
    EXPECT_EQ(bounds.x, -25.0f);
    EXPECT_EQ(bounds.y, -60.0f);
    EXPECT_EQ(bounds.width, 50.0f);
    EXPECT_EQ(bounds.height, 70.0f);
}

TEST(SkeletalDrawer, TransformScalesTurnsAndFlipsY)
{
    SkeletalAnimationDrawer drawer(nullptr);
    Matrix4 turn;   // 90 degrees about z: x -> y
    turn.At(0, 0) = 0;
    turn.At(0, 1) = 1;
    turn.At(1, 0) = -1;
    turn.At(1, 1) = 0;
    const float position[3] = { 10, 20, 30 };
    drawer.SetTransform(position, turn, 2.0f);
    const Matrix4& w = drawer.GetWorldMatrix();
    // The point (1, 0, 0) lands at (0, 2, 0) + (10, -20, 30).
    const float x = 1 * w.At(0, 0) + w.At(3, 0);
    const float y = 1 * w.At(0, 1) + w.At(3, 1);
    const float z = 1 * w.At(0, 2) + w.At(3, 2);
    EXPECT_FLOAT_EQ(x, 10.0f);
    EXPECT_FLOAT_EQ(y, -18.0f);
    EXPECT_FLOAT_EQ(z, 30.0f);
}

TEST(AttachedObjects, FollowTheFirstJointEndingInTheNameWithScaleRatio)
{
    Bone hand { "R_Hand" };
    hand.scale[0] = 2.0f;
    auto model = MakeModel({ Bone { "Root" }, hand, Bone { "Hand" } });
    Skeleton skeleton(model);
    const float offset[3] = { 1, 2, 3 };
    PlacedObject object(&skeleton, "Hand", offset);
    ASSERT_EQ(object.GetJoint(), &skeleton.GetJoints()[1]);

    // Unscaled joint (ratio 1) moved by (5, 0, 0): offset, then joint, then parent.
    skeleton.GetJoints()[1].translation[0] = 5.0f;
    Matrix4 parent;
    parent.At(3, 1) = 100.0f;
    object.UpdateTransform(parent, 0.5f, 4, 0x11223344u);
    EXPECT_FLOAT_EQ(object.placed.At(3, 0), 6.0f);
    EXPECT_FLOAT_EQ(object.placed.At(3, 1), 102.0f);
    EXPECT_FLOAT_EQ(object.placed.At(3, 2), 3.0f);
    EXPECT_FLOAT_EQ(object.placed.At(0, 0), 1.0f);
    EXPECT_EQ(object.visibility, 0.5f);
    EXPECT_EQ(object.mode, 4);
    EXPECT_EQ(object.color, 0x11223344u);

    // Twice the bind scale along x scales the attachment by 2 along x.
    skeleton.GetJoints()[1].scale[0] = 4.0f;
    object.UpdateTransform(Matrix4::Identity(), 1.0f, 0, 0);
    EXPECT_FLOAT_EQ(object.placed.At(0, 0), 2.0f);
    EXPECT_FLOAT_EQ(object.placed.At(1, 1), 1.0f);
    EXPECT_FLOAT_EQ(object.placed.At(3, 0), 7.0f);   // offset x 1 scaled by 2, plus 5

    // No matching joint: the parent and the offset only.
    PlacedObject loose(&skeleton, "Tail", offset);
    EXPECT_EQ(loose.GetJoint(), nullptr);
    loose.UpdateTransform(parent, 1.0f, 0, 0);
    EXPECT_FLOAT_EQ(loose.placed.At(3, 1), 102.0f);
}

namespace {

// A 64 x 32 surface; the quad covers the left half in the drawer's view of a
// 64 x 32 rectangle centred on the origin.
class SkinnedDrawerMesaTest : public Kest::Testing::HeadlessDeviceTest {
protected:
    void SetUp() override
    {
        HeadlessDeviceTest::SetUp();
        if (IsSkipped())
            return;
        // The engine's services own the factory; the skinned effect finds it there.
        m_factory = ComponentContainer<Object>::Instance().Add(new GLRenderTechniqueFactory(m_device.get()));
        m_device->Initialize(m_cache.get());
        m_canvas = std::make_unique<Canvas>(m_device.get(), m_factory);
        View3dSettings::Shared() = View3dSettings { 1.0f, 0.0f, 0.0f };
    }

    void TearDown() override
    {
        m_canvas.reset();
        m_model.reset();
        m_texture.reset();
        // The factory dies with this test's device; nothing else of this
        // program registers services.
        ComponentContainer<Object>::Instance().Clear();
        m_factory = nullptr;
        HeadlessDeviceTest::TearDown();
    }

    void MakeQuadModel()
    {
        // Position, texture coordinate, joint indices (8), weights (8).
        std::vector<float> vertices;
        const float corners[4][2] = { { -32, -16 }, { 0, -16 }, { 0, 16 }, { -32, 16 } };
        for (const auto& c : corners) {
            const float vertex[21] = { c[0], c[1], 0, 0.5f, 0.5f, 0, 0, 0, 0, 0, 0, 0, 0,
                                       1, 0, 0, 0, 0, 0, 0, 0 };
            vertices.insert(vertices.end(), vertex, vertex + 21);
        }
        const uint16_t indices[6] = { 0, 1, 2, 2, 3, 0 };
        m_model = MakeModel({ Bone { "Root" } });
        m_model->SetVertexBuffer(m_device->CreateVertexBuffer(static_cast<int32_t>(vertices.size() * 4),
                                                              vertices.data(), nullptr));
        m_model->SetIndexBuffer(m_device->CreateIndexBuffer(IndexFormat::Bits16, sizeof(indices), indices, nullptr),
                                0, 6);
        TextureDescription description;
        description.format = PixelFormat::ABGR8888;
        description.width = 4;
        description.height = 4;
        auto gpu = m_device->CreateTexture2D(description, nullptr);
        std::vector<uint8_t> red(4 * 4 * 4, 0);
        for (size_t i = 0; i < red.size(); i += 4) {
            red[i] = 255;
            red[i + 3] = 255;
        }
        gpu->SetLevelData(0, static_cast<int32_t>(red.size()), red.data(), 4, nullptr);
        m_texture = std::make_shared<Texture>(gpu, nullptr);
    }

    // Red share of the left and right quarter columns of the middle row.
    std::array<int, 2> DrawAndRead(SkeletalAnimationDrawer& drawer)
    {
        m_device->BeginFrame();
        ClearParams clear;
        clear.clearColor = true;
        clear.clearDepth = true;
        clear.color[3] = 255;
        m_device->Clear(clear);
        drawer.Draw(m_canvas.get(), nullptr);
        m_canvas->Flush();
        ImageData image;
        m_device->ReadPixels(image, { 0, 0, Kest::Testing::HeadlessSurface::Width,
                                      Kest::Testing::HeadlessSurface::Height });
        m_device->EndFrame();
        const uint8_t* row = image.GetRow(Kest::Testing::HeadlessSurface::Height / 2);
        return { row[16 * 4], row[48 * 4] };
    }

    GLRenderTechniqueFactory* m_factory { nullptr };
    std::unique_ptr<Canvas> m_canvas;
    std::shared_ptr<Model> m_model;
    std::shared_ptr<Texture> m_texture;
    ViewSettingsScope m_viewScope;
};

}

TEST_F(SkinnedDrawerMesaTest, PaletteMovesTheMeshAcrossTheSurface)
{
    MakeQuadModel();
    Skeleton skeleton(m_model);
    SkeletalAnimationDrawer drawer(&skeleton);
    drawer.SetTexture(m_texture);
    const float origin[3] = { 0, 0, 0 };
    drawer.SetTransformAndViewport(origin, Matrix4::Identity(), 1.0f, { -32, -16, 64, 32 });

    const std::array<int, 2> bind = DrawAndRead(drawer);
    EXPECT_GT(bind[0], 200);
    EXPECT_LT(bind[1], 50);

    skeleton.GetJoints()[0].translation[0] = 32.0f;
    skeleton.ApplyAnimation(SkeletalAnimation(), DefaultSkeletalAnimationFrame());
    const std::array<int, 2> moved = DrawAndRead(drawer);
    EXPECT_LT(moved[0], 50);
    EXPECT_GT(moved[1], 200);
}
