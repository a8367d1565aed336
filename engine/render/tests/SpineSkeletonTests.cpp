// Spine skeletons posed, animated and drawn: the animator's commands and
// notifications, measuring, drawing through the recording canvas, and a
// clipped skeleton drawn on Mesa and read back.
#include "engine/graphics/ImageData.h"
#include "engine/render/Canvas.h"
#include "engine/render/CanvasState.h"
#include "engine/render/ClearParams.h"
#include "engine/render/GLRenderTechniqueFactory.h"
#include "engine/render/SpineAnimator.h"
#include "engine/render/SpineSkeleton.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureDescription.h"
#include "engine/render/tests/HeadlessDevice.h"
#include "engine/resources/SpineAsset.h"
#include "engine/resources/SpineRuntime.h"
#include "engine/resources/SubTexture.h"
#include "engine/resources/Texture.h"
#include "engine/time/Timer.h"
#include "testsupport/TempDir.h"
#include "testsupport/media/RecordingCanvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace Kest;
using Kest::Testing::CanvasCall;
using Kest::Testing::RecordingCanvas;

namespace {

std::string HeroJson()
{
    return Kest::Testing::TempDir::ReadFile((Kest::Testing::TestDataDir() / ".." / ".." / ".." / "resources" / "tests"
                                            / "data" / "Spine" / "Hero.json").lexically_normal());
}

// Region and mesh attachments refer to texture references of the asset, at
// their own size, as the game's loader makes them before sizes are known.
class ReferencingLoader : public Spine::AttachmentLoader {
public:
    explicit ReferencingLoader(SpineAsset& asset) : m_asset(asset) {}

    std::unique_ptr<Spine::Attachment> CreateAttachment(Spine::Skin&, Spine::AttachmentType type,
                                                        const std::string& name, const std::string& path,
                                                        std::string&) override
    {
        using Spine::AttachmentType;
        if (type == AttachmentType::Region) {
            auto region = std::make_unique<Spine::RegionAttachment>(name, type);
            region->rendererObject = m_asset.AddTextureReference(name.c_str(), path.c_str());
            region->SetUVs(0, 0, 1, 1, false);
            region->regionWidth = region->regionHeight = region->regionOriginalWidth = region->regionOriginalHeight = 100;
            return region;
        }
        if (type == AttachmentType::Mesh || type == AttachmentType::LinkedMesh) {
            auto mesh = std::make_unique<Spine::MeshAttachment>(name, type);
            mesh->rendererObject = m_asset.AddTextureReference(name.c_str(), path.c_str());
            return mesh;
        }
        if (type == AttachmentType::Clipping)
            return std::make_unique<Spine::ClippingAttachment>(name, type);
        return std::make_unique<Spine::PointAttachment>(name, type);
    }

private:
    SpineAsset& m_asset;
};

std::shared_ptr<SpineAsset> ParseHero()
{
    const std::string json = HeroJson();
    EXPECT_FALSE(json.empty());
    auto asset = std::make_shared<SpineAsset>();
    auto loader = std::make_unique<ReferencingLoader>(*asset);
    Spine::SkeletonJson reader(*loader);
    std::unique_ptr<Spine::SkeletonData> data = reader.ReadSkeletonData(json.data(), json.size());
    EXPECT_TRUE(data) << reader.GetError();
    asset->SetData(std::move(data), std::move(loader));
    asset->SetState(ResourceState::Loaded);
    return asset;
}

// Binds every reference to a loaded sub-texture over a texture named by the
// image path (so the recording log names it).
void BindAll(SpineAsset& asset, const std::function<std::shared_ptr<Texture>(const std::string&)>& make)
{
    for (const auto& reference : asset.GetTextureReferences()) {
        auto subTexture = std::make_shared<SubTexture>();
        subTexture->SetName(reference->imagePath);
        subTexture->SetTexture(make(reference->imagePath.c_str()), { 0, 0, 4, 4 }, false);
        subTexture->SetState(ResourceState::Loaded);
        asset.BindTextureReference(*reference, subTexture);
    }
}

std::shared_ptr<Texture> NamedTexture(const std::string& name)
{
    auto texture = std::make_shared<Texture>(name.c_str());
    texture->SetState(ResourceState::Loaded);
    return texture;
}

struct Recorder : SpineAnimatorListener {
    void OnAnimationStart(const SpineAsset::AnimationRecord& a) override { Add("start", a); }
    void OnAnimationComplete(const SpineAsset::AnimationRecord& a) override
    {
        Add("complete", a);
        if (onComplete)
            onComplete(a);
    }
    void OnAnimationInterrupt(const SpineAsset::AnimationRecord& a) override { Add("interrupt", a); }
    void OnAnimationEvent(const SpineAsset::AnimationRecord& a, const SpineAnimationEvent& e) override
    {
        lines.push_back("event " + std::string(a.name.c_str()) + " " + e.name.c_str() + " "
                        + std::to_string(e.intValue) + " " + std::to_string(e.floatValue).substr(0, 3) + " "
                        + e.stringValue.c_str());
    }
    void Add(const char* what, const SpineAsset::AnimationRecord& a)
    {
        lines.push_back(std::string(what) + " " + a.name.c_str());
    }
    std::vector<std::string> lines;
    std::function<void(const SpineAsset::AnimationRecord&)> onComplete;
};

class SpineAnimatorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Timer::SetClockSource(&m_now);
        m_asset = ParseHero();
        m_skeleton = std::make_unique<SpineSkeleton>(m_asset);
        m_animator.SetSkeleton(m_skeleton.get());
        m_token = m_animator.AddListener(&m_recorder);
    }
    void TearDown() override { Timer::SetClockSource(nullptr); }

    // Moves the application clock forward and updates.
    void Step(float seconds)
    {
        m_now += static_cast<uint32_t>(seconds * 1000.0f + 0.5f);
        m_animator.Update();
    }

    uint32_t m_now { 5000 };
    std::shared_ptr<SpineAsset> m_asset;
    std::unique_ptr<SpineSkeleton> m_skeleton;
    SpineAnimator m_animator;
    Recorder m_recorder;
    TokenPtr<SpineAnimatorListener> m_token;
};

}

TEST_F(SpineAnimatorTest, UnknownNamesQueueNothing)
{
    m_animator.PlayAnimation("run", true);
    m_animator.AddAnimation("run", true, 0.0f);
    EXPECT_EQ(m_animator.GetQueuedCommandCount(), 0);
    EXPECT_FALSE(m_animator.IsPlaying());
    EXPECT_TRUE(m_animator.GetCurrentAnimation().name.empty());
    m_animator.PlayAnimation("walk", true);
    EXPECT_EQ(m_animator.GetQueuedCommandCount(), 1);
    EXPECT_FALSE(m_animator.IsPlaying());   // no entry on the track before an update
    EXPECT_STREQ(m_animator.GetCurrentAnimation().name.c_str(), "walk");
}

TEST_F(SpineAnimatorTest, LoopingNeverCompletesAndEventsCarryTheirValues)
{
    m_animator.PlayAnimation("walk", true);
    for (int i = 0; i < 10; ++i)
        Step(0.25f);
    std::vector<std::string> expected { "start walk" };
    for (int pass = 0; pass < 2; ++pass) {
        expected.push_back("event walk step 3 0.5 left");
        expected.push_back("event walk step 3 0.5 right");
    }
    expected.push_back("event walk step 3 0.5 left");
    EXPECT_EQ(m_recorder.lines, expected);
    EXPECT_TRUE(m_animator.IsPlaying());
}

TEST_F(SpineAnimatorTest, NonLoopingCompletesOnceAndStopsPlaying)
{
    m_animator.PlayAnimation("jump", false);
    Step(0.0f);
    EXPECT_TRUE(m_animator.IsPlaying());
    for (int i = 0; i < 6; ++i)
        Step(0.2f);
    EXPECT_EQ(m_recorder.lines, (std::vector<std::string> { "start jump", "complete jump" }));
    EXPECT_FALSE(m_animator.IsPlaying());
    // The pose stays on the last key: the body turned by 90 degrees, 30 up.
    const Spine::Bone& body = *m_skeleton->GetRuntime()->GetBones()[1];
    EXPECT_NEAR(body.rotation, 90.0f, 1e-3);
    EXPECT_NEAR(body.y, 80.0f, 1e-3);
}

TEST_F(SpineAnimatorTest, CommandsQueuedByListenersApplyInTheSameUpdate)
{
    m_recorder.onComplete = [this](const SpineAsset::AnimationRecord&) { m_animator.PlayAnimation("walk", true); };
    m_animator.PlayAnimation("jump", false);
    Step(0.0f);
    Step(0.6f);
    EXPECT_STREQ(m_animator.GetCurrentAnimation().name.c_str(), "walk");
    EXPECT_EQ(m_recorder.lines,
              (std::vector<std::string> { "start jump", "complete jump", "interrupt jump", "start walk" }));
}

TEST_F(SpineAnimatorTest, SequencesLoopOnlyTheirLastFoundName)
{
    m_animator.PlaySequence({ "jump", "walk" }, true);
    Step(0.0f);
    EXPECT_STREQ(m_animator.GetCurrentAnimation().name.c_str(), "jump");
    Step(0.3f);
    Step(0.3f);
    Step(0.3f);   // handed over once the first passed its length
    EXPECT_STREQ(m_animator.GetCurrentAnimation().name.c_str(), "walk");
    ASSERT_TRUE(m_animator.GetState()->GetCurrent());
    EXPECT_TRUE(m_animator.GetState()->GetCurrent()->loop);

    m_recorder.lines.clear();
    m_animator.PlaySequence({ "jump", "run" }, true);
    Step(0.0f);
    ASSERT_TRUE(m_animator.GetState()->GetCurrent());
    EXPECT_FALSE(m_animator.GetState()->GetCurrent()->loop);
    Step(0.3f);
    Step(0.3f);
    EXPECT_FALSE(m_animator.IsPlaying());
    EXPECT_EQ(std::count(m_recorder.lines.begin(), m_recorder.lines.end(), "complete jump"), 1);
}

TEST_F(SpineAnimatorTest, TimeScaleAndSkins)
{
    m_animator.SetTimeScale(2.0f);
    m_animator.PlayAnimation("jump", false);
    Step(0.0f);
    Step(0.3f);   // 0.6 s of animation: past its end
    EXPECT_FALSE(m_animator.IsPlaying());

    Spine::Slot& body = *m_skeleton->GetRuntime()->GetSlots()[1];
    Spine::Attachment* plain = body.GetAttachment();
    m_animator.SetSkin("red");
    ASSERT_NE(body.GetAttachment(), plain);
    EXPECT_EQ(body.GetAttachment()->GetName(), "torso");
    m_animator.SetSkin("blue");   // unknown: unchanged
    EXPECT_NE(body.GetAttachment(), plain);
}

TEST(SpineSkeletonMeasure, BoundsFollowThePose)
{
    auto asset = ParseHero();
    SpineSkeleton skeleton(asset);
    RectF bounds = skeleton.GetBounds();
    EXPECT_NEAR(bounds.x, -20.0f, 1e-3);
    EXPECT_NEAR(bounds.y, -70.0f, 1e-3);
    EXPECT_NEAR(bounds.width, 50.0f, 1e-3);
    EXPECT_NEAR(bounds.height, 75.0f, 1e-3);
    const auto& walk = asset->GetAnimation(asset->FindAnimation("walk"));
    skeleton.ApplyAnimation(walk, 0.5f, 0.5f, true);   // the body 10 to the right
    bounds = skeleton.GetBounds();
    EXPECT_NEAR(bounds.x + bounds.width, 40.0f, 1e-3);
    EXPECT_EQ(skeleton.GetStoredBounds().width, walk.bounds.width);

    // An asset without data: an empty skeleton.
    SpineSkeleton empty(std::make_shared<SpineAsset>());
    const RectF none = empty.GetBounds();
    EXPECT_EQ(none.width, 0.0f);
    EXPECT_EQ(none.height, 0.0f);
    RecordingCanvas recording;
    empty.Draw(recording.GetCanvas(), 0, 0);
    EXPECT_TRUE(recording.Calls().empty());
}

TEST(SpineSkeletonDrawing, SlotsDrawInOrderWithBlendTintAndClipping)
{
    auto asset = ParseHero();
    BindAll(*asset, NamedTexture);
    SpineSkeleton skeleton(asset);
    RecordingCanvas recording(200, 200);
    skeleton.Draw(recording.GetCanvas(), 100, 100, 0xFF00FFFFu);   // opaque yellow tint
    const std::vector<CanvasCall>& calls = recording.Calls();
    ASSERT_EQ(calls.size(), 5u) << recording.ToText();
    const char* textures[] = { "parts/ground", "parts/torso", "parts/torso", "parts/hand", "parts/shade" };
    for (size_t i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i].kind, CanvasCall::Kind::Triangles) << i;
        EXPECT_EQ(calls[i].texture, textures[i]) << i;
    }
    EXPECT_EQ(calls[2].blend, CanvasBlend::Additive);
    EXPECT_EQ(calls[4].blend, CanvasBlend::Normal);   // screen draws as normal
    EXPECT_EQ(recording.GetCanvas().GetBlend(), CanvasBlend::Normal);
    // Tint times slot colour: yellow, and half alpha on the shade.
    EXPECT_EQ(calls[0].color, (Color { 255, 255, 0, 255 }));
    EXPECT_NEAR(calls[4].color.a, 128, 1);
    // Region corners at the position: the ground spans x 80..120, y 80..100.
    float minX = 1e9f, maxX = -1e9f;
    for (const auto& v : calls[0].vertices) {
        minX = std::min(minX, v.x);
        maxX = std::max(maxX, v.x);
    }
    EXPECT_FLOAT_EQ(minX, 80.0f);
    EXPECT_FLOAT_EQ(maxX, 120.0f);
    // The hand (x 110..130) is clipped by the mask (x 100..120).
    ASSERT_FALSE(calls[3].vertices.empty());
    for (const auto& v : calls[3].vertices) {
        EXPECT_GE(v.x, 110.0f - 1e-3f);
        EXPECT_LE(v.x, 120.0f + 1e-3f);
    }
    // Coordinates map into the sub-texture's page rectangle (4 x 4 pixels).
    for (const auto& v : calls[0].vertices) {
        EXPECT_TRUE(v.u == 0.0f || v.u == 4.0f);
        EXPECT_TRUE(v.v == 0.0f || v.v == 4.0f);
    }
}

TEST(SpineSkeletonDrawing, TransparentTintAndLoadingImagesDrawNothing)
{
    auto asset = ParseHero();
    BindAll(*asset, NamedTexture);
    SpineSkeleton skeleton(asset);
    RecordingCanvas recording(200, 200);
    skeleton.Draw(recording.GetCanvas(), 0, 0, 0x00FFFFFFu);
    EXPECT_TRUE(recording.Calls().empty());

    // A sub-texture still loading leaves its attachment out.
    recording.Clear();
    asset->GetTextureReferences()[0]->subTexture->SetState(ResourceState::Created);
    skeleton.Draw(recording.GetCanvas(), 0, 0);
    EXPECT_EQ(recording.Calls().size(), 4u);
}

TEST(SpineClipper, ConcavePolygonsClipPiecewise)
{
    // An L-shaped mask: the square 0..20 without its top right quarter.
    Spine::SkeletonData data;
    auto bone = std::make_unique<Spine::BoneData>();
    bone->name = "root";
    data.bones.push_back(std::move(bone));
    auto slotData = std::make_unique<Spine::SlotData>();
    slotData->bone = data.bones[0].get();
    data.slots.push_back(std::move(slotData));
    Spine::Skeleton skeleton(data);
    skeleton.UpdateWorldTransform();
    Spine::ClippingAttachment clip("mask", Spine::AttachmentType::Clipping);
    clip.vertices = { 0, 0, 20, 0, 20, 10, 10, 10, 10, 20, 0, 20 };
    clip.worldVerticesLength = 12;
    Spine::SkeletonClipping clipper;
    clipper.ClipStart(*skeleton.GetSlots()[0], clip);
    ASSERT_TRUE(clipper.IsClipping());
    // A quad over the whole square: what remains has the L's area, 300.
    const float quad[8] = { 0, 0, 20, 0, 20, 20, 0, 20 };
    const float uvs[8] = { 0, 0, 1, 0, 1, 1, 0, 1 };
    const uint16_t triangles[6] = { 0, 1, 2, 2, 3, 0 };
    clipper.ClipTriangles(quad, triangles, 2, uvs);
    const auto& v = clipper.GetClippedVertices();
    const auto& t = clipper.GetClippedTriangles();
    float area = 0.0f;
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
        const float* a = &v[t[i] * 2];
        const float* b = &v[t[i + 1] * 2];
        const float* c = &v[t[i + 2] * 2];
        area += std::abs((b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0])) / 2;
    }
    EXPECT_NEAR(area, 300.0f, 1e-2);
    // Coordinates follow the positions.
    const auto& uv = clipper.GetClippedUVs();
    for (size_t i = 0; i < v.size(); i += 2) {
        EXPECT_NEAR(uv[i], v[i] / 20, 1e-4);
        EXPECT_NEAR(uv[i + 1], v[i + 1] / 20, 1e-4);
    }
    clipper.ClipEnd();
    EXPECT_FALSE(clipper.IsClipping());
}

namespace {

class SpineMesaTest : public Kest::Testing::HeadlessDeviceTest {
protected:
    void SetUp() override
    {
        HeadlessDeviceTest::SetUp();
        if (IsSkipped())
            return;
        m_factory = std::make_unique<GLRenderTechniqueFactory>(m_device.get());
        m_device->Initialize(m_cache.get());
        m_canvas = std::make_unique<Canvas>(m_device.get(), m_factory.get());
    }

    void TearDown() override
    {
        m_canvas.reset();
        m_asset.reset();
        m_factory.reset();
        HeadlessDeviceTest::TearDown();
    }

    std::shared_ptr<Texture> Solid(uint8_t r, uint8_t g, uint8_t b)
    {
        TextureDescription description;
        description.format = PixelFormat::ABGR8888;
        description.width = 4;
        description.height = 4;
        auto gpu = m_device->CreateTexture2D(description, nullptr);
        std::vector<uint8_t> texels(64);
        for (size_t i = 0; i < texels.size(); i += 4) {
            texels[i] = r;
            texels[i + 1] = g;
            texels[i + 2] = b;
            texels[i + 3] = 255;
        }
        gpu->SetLevelData(0, 64, texels.data(), 4, nullptr);
        return std::make_shared<Texture>(gpu, nullptr);
    }

    std::unique_ptr<GLRenderTechniqueFactory> m_factory;
    std::unique_ptr<Canvas> m_canvas;
    std::shared_ptr<SpineAsset> m_asset;
};

}

TEST_F(SpineMesaTest, ClippedMeshIsCutAtTheMask)
{
    m_asset = ParseHero();
    BindAll(*m_asset, [this](const std::string& path) {
        return path == "parts/hand" ? Solid(0, 255, 0) : Solid(0, 0, 255);
    });
    SpineSkeleton skeleton(m_asset);
    m_device->BeginFrame();
    ClearParams clear;
    clear.clearColor = true;
    clear.color[3] = 255;
    m_device->Clear(clear);
    // The hand covers x 20..40 and y 12..32 on the 64 x 32 surface; the mask
    // keeps x 10..30 of it.
    skeleton.Draw(*m_canvas, 10, 72);
    m_canvas->Flush();
    ImageData image;
    m_device->ReadPixels(image, { 0, 0, Kest::Testing::HeadlessSurface::Width, Kest::Testing::HeadlessSurface::Height });
    m_device->EndFrame();
    auto greenIn = [&](int x) {
        int count = 0;
        for (int y = 0; y < Kest::Testing::HeadlessSurface::Height; ++y) {
            const uint8_t* p = image.GetRow(y) + x * 4;
            count += p[1] > 200 && p[0] < 50 && p[2] < 50;
        }
        return count;
    };
    EXPECT_GT(greenIn(25), 10);
    EXPECT_EQ(greenIn(35), 0);
    EXPECT_EQ(greenIn(45), 0);
}
