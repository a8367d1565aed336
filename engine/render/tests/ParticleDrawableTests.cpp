// Particle effect drawables: emission, ageing and drawing of the emitter
// instances, on the recording canvas and once on Mesa.
#include "engine/graphics/ImageData.h"
#include "engine/io/MemoryStream.h"
#include "engine/render/Canvas.h"
#include "engine/render/ClearParams.h"
#include "engine/render/GLRenderTechniqueFactory.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/ParticleEffectDrawable.h"
#include "engine/render/ParticleEmitterInstance.h"
#include "engine/render/ParticleTrailTarget.h"
#include "engine/render/RenderServices.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureDescription.h"
#include "engine/render/TrailEmitterInstance.h"
#include "engine/render/tests/HeadlessDevice.h"
#include "engine/render/tests/ParticleFiles.h"
#include "testsupport/RandomScope.h"
#include "testsupport/media/RecordingCanvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace Kest;
using Kest::Testing::CanvasCall;
using Kest::Testing::ParticleFiles;
using Kest::Testing::RandomScope;
using Kest::Testing::RecordingCanvas;

namespace {

constexpr uint32_t NormalBlend = 0x3737;
constexpr uint32_t Seed = 11;

std::string EffectText(const std::string& name, const std::string& emitters)
{
    return "<particleEffects>\n  <effect name=\"" + name + "\">\n    <emitters>\n" + emitters
        + "\n    </emitters>\n  </effect>\n</particleEffects>\n";
}

ParticleEmitterInstance& ParticlesOf(const ParticleEffectDrawable& drawable, size_t index = 0)
{
    return static_cast<ParticleEmitterInstance&>(*drawable.GetInstances().at(index));
}

class ParticleDrawable : public ::testing::Test {
protected:
    ParticleDrawable()
    {
        files.Image("fx/dot.png", "-size 32x16 xc:red");
        for (int i = 0; i < 4; ++i)
            files.Image("fx/f" + std::to_string(i) + ".png", "-size 8x8 xc:white");
    }

    ParticleEffect* LoadOne(const std::string& emitters)
    {
        files.Load("fx/test" + std::to_string(m_loaded) + ".xml", EffectText("e" + std::to_string(m_loaded), emitters));
        ParticleEffect* effect = ParticleEffect::Find(("e" + std::to_string(m_loaded++)).c_str());
        EXPECT_NE(effect, nullptr);
        return effect;
    }

    // The quads of drawing the drawable at (x, y) on a fresh recording.
    std::vector<CanvasCall> Quads(ParticleEffectDrawable& drawable, float x = 0.0f, float y = 0.0f)
    {
        RecordingCanvas recording;
        for (const char* name : { "fx/dot.png", "fx/f0.png", "fx/f1.png", "fx/f2.png", "fx/f3.png" })
            files.Drawable(name);
        drawable.Draw(recording.GetCanvas(), nullptr, x, y);
        EXPECT_EQ(recording.GetCanvas().GetStateDepth(), 0);
        std::vector<CanvasCall> quads;
        for (const CanvasCall* call : recording.OfKind(CanvasCall::Kind::Quad))
            quads.push_back(*call);
        return quads;
    }

    ParticleFiles files;
    RandomScope random { Seed };
    int m_loaded { 0 };
};

// A trail target the test moves by hand.
class MovingTarget : public ParticleTrailTarget {
public:
    PointF GetTrailPosition() const override { return position; }
    PointF position;
};

}

TEST_F(ParticleDrawable, ContinuousEmissionCarriesTheTimer)
{
    ParticleEffect* effect = LoadOne(R"(<emitter_v2 emission="10" lifetime="100"/>)");
    struct Case { float first; float second; int32_t afterFirst; int32_t afterSecond; };
    const Case cases[] = {
        { 0.02f, 0.35f, 1, 4 }, // 0.08 left, then three more
        { 0.07f, 0.35f, 1, 5 }, // 0.03 left, then four more
        { 0.0f, 0.0f, 0, 0 },   // the timer must go below 0 first
    };
    for (const Case& c : cases) {
        ParticleEffectDrawable drawable(effect);
        drawable.Update(c.first);
        EXPECT_EQ(ParticlesOf(drawable).GetParticles().Count(), c.afterFirst) << c.first;
        drawable.Update(c.second);
        EXPECT_EQ(ParticlesOf(drawable).GetParticles().Count(), c.afterSecond) << c.first;
    }

    // A rate below 0.0001 emits nothing and keeps the timer waiting.
    ParticleEffectDrawable still(LoadOne(R"(<emitter_v2 emission="0.00005" lifetime="100"/>)"));
    still.Update(1.0f);
    EXPECT_EQ(ParticlesOf(still).GetParticles().Count(), 0);
    EXPECT_LT(ParticlesOf(still).GetEmissionTimer(), 0.0f);
    EXPECT_TRUE(still.IsAlive());
}

TEST_F(ParticleDrawable, OneShotBurstsRoundTheirSize)
{
    struct Case { const char* attributes; int32_t born; };
    const Case cases[] = {
        { R"(emission="3")", 3 },
        { R"(emission="2.5")", 3 }, // rounded half away from zero
        { R"(emission="0.4")", 1 }, // rounds to 0, yet something was asked for
        { R"(emission="0" emissionScatter="0.2")", 1 },
        { R"(emission="0")", 0 },
        { R"(emission="-2")", 0 },
    };
    for (const Case& c : cases) {
        ParticleEffectDrawable drawable(LoadOne(std::string(R"(<emitter_v2 oneShot="true" lifetime="10" )") + c.attributes + "/>"));
        drawable.Update(0.01f);
        const ParticleEmitterInstance& instance = ParticlesOf(drawable);
        EXPECT_EQ(instance.GetParticles().Count(), c.born) << c.attributes;
        EXPECT_TRUE(instance.IsFired());
        EXPECT_EQ(instance.IsFinished(), c.born == 0) << c.attributes;
        EXPECT_EQ(drawable.IsAlive(), c.born != 0) << c.attributes;
        drawable.Update(0.01f);
        EXPECT_EQ(instance.GetParticles().Count(), c.born) << "a burst fires once: " << c.attributes;
    }

    // Born with life 0 before the particles are advanced: they die in the same update.
    ParticleEffectDrawable brief(LoadOne(R"(<emitter_v2 oneShot="true" emission="3"/>)"));
    brief.Update(0.016f);
    EXPECT_EQ(ParticlesOf(brief).GetParticles().Count(), 0);
    EXPECT_TRUE(ParticlesOf(brief).IsFinished());
    EXPECT_FALSE(brief.IsAlive());
    // A restart fires the burst again, and the drawable lives again.
    ParticleEffectDrawable again(LoadOne(R"(<emitter_v2 oneShot="true" emission="2" lifetime="0.5"/>)"));
    again.Update(1.0f);
    EXPECT_FALSE(again.IsAlive());
    again.Restart();
    again.Update(0.1f);
    EXPECT_EQ(ParticlesOf(again).GetParticles().Count(), 2);
    EXPECT_TRUE(again.IsAlive());
}

TEST_F(ParticleDrawable, RandomZOrderInsertsAtADrawnPlace)
{
    ParticleEffectDrawable drawable(
        LoadOne(R"(<emitter_v2 emission="1000" lifetime="5" lifetimeScatter="1" randomizeZOrder="true"/>)"));
    drawable.Update(0.0045f);

    // The same draws, replayed: rate, the four of a new particle (life first), the place.
    RandGenerator replay(Seed);
    auto rnd = [&replay]() { return 2.0f * (static_cast<float>(replay.Next()) / 32767.0f) - 1.0f; };
    std::vector<float> expected;
    for (int i = 0; i < 5; ++i) {
        rnd();
        const float life = 5.0f + rnd();
        rnd();
        rnd();
        rnd();
        if (expected.empty())
            expected.push_back(life);
        else
            expected.insert(expected.begin() + replay.Next() % static_cast<int>(expected.size()), life);
    }
    const Array<Particle>& particles = ParticlesOf(drawable).GetParticles();
    ASSERT_EQ(particles.Count(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_FLOAT_EQ(particles[i].life, expected[static_cast<size_t>(i)]) << i;
}

TEST_F(ParticleDrawable, EachParticleIsOneQuadWithItsColourAndOpacity)
{
    ParticleEffectDrawable drawable(LoadOne(R"(
      <emitter_v2 oneShot="true" emission="1" lifetime="2" size="20" emitterPosition="100 50" image="fx/dot.png">
        <colors><color t="0" color="255 0 0"/><color t="1" color="0 0 255"/></colors>
        <opacities><opacity t="0" opacity="1"/><opacity t="1" opacity="0"/></opacities>
      </emitter_v2>)"));
    EXPECT_EQ(ParticlesOf(drawable).GetQuadHalfHeight(), 0.25f); // 16 / 32 / 2
    drawable.Update(1.0f);

    std::vector<CanvasCall> quads = Quads(drawable, 10.0f, 5.0f);
    ASSERT_EQ(quads.size(), 1u);
    const CanvasCall& quad = quads[0];
    EXPECT_EQ(quad.texture, "fx/dot.png");
    const PointF corners[4] = { { 100, 50 }, { 100, 60 }, { 120, 60 }, { 120, 50 } };
    const PointF texels[4] = { { 0, 0 }, { 0, 16 }, { 32, 16 }, { 32, 0 } };
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(quad.corners[i].x, corners[i].x, 1e-3f) << i;
        EXPECT_NEAR(quad.corners[i].y, corners[i].y, 1e-3f) << i;
        EXPECT_EQ(quad.texels[i], texels[i]) << i;
    }
    EXPECT_EQ(quad.color, Color(127, 0, 127, 127));
    EXPECT_EQ(quad.blend, NormalBlend);

    drawable.SetAlpha(0.5f);
    EXPECT_EQ(Quads(drawable)[0].color, Color(127, 0, 127, 63));
    drawable.SetAlpha(7.0f);
    EXPECT_EQ(drawable.GetAlpha(), 1.0f);
}

TEST_F(ParticleDrawable, RotatedParticlesTurnTheirCorners)
{
    ParticleEffectDrawable drawable(LoadOne(R"(
      <emitter_v2 oneShot="true" emission="1" lifetime="2" size="20" angularVelocity="90" image="fx/dot.png"/>)"));
    drawable.Update(1.0f);
    const std::vector<CanvasCall> quads = Quads(drawable, 110.0f, 55.0f);
    ASSERT_EQ(quads.size(), 1u);
    const PointF corners[4] = { { 115, 45 }, { 105, 45 }, { 105, 65 }, { 115, 65 } };
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(quads[0].corners[i].x, corners[i].x, 1e-3f) << i;
        EXPECT_NEAR(quads[0].corners[i].y, corners[i].y, 1e-3f) << i;
    }
}

TEST_F(ParticleDrawable, OnlyOtherBlendModesTouchTheCanvasState)
{
    ParticleEffectDrawable additive(LoadOne(R"(<emitter_v2 oneShot="true" emission="2" lifetime="2" size="4" blendingMode="Additive" image="fx/dot.png"/>)"));
    ParticleEffectDrawable normal(LoadOne(R"(<emitter_v2 oneShot="true" emission="2" lifetime="2" size="4" image="fx/dot.png"/>)"));
    additive.Update(0.1f);
    normal.Update(0.1f);
    files.Drawable("fx/dot.png");

    RecordingCanvas recording;
    Canvas& canvas = recording.GetCanvas();
    // Multiply is in force: the normal emitter draws in it, the additive one
    // sets its own and gives multiply back.
    canvas.SetBlendMode(3);
    const uint32_t multiply = canvas.GetBlend();
    additive.Draw(canvas, nullptr, 0, 0);
    EXPECT_EQ(canvas.GetBlend(), multiply);
    normal.Draw(canvas, nullptr, 0, 0);
    const std::vector<const CanvasCall*> quads = recording.OfKind(CanvasCall::Kind::Quad);
    ASSERT_EQ(quads.size(), 4u);
    EXPECT_NE(quads[0]->blend, multiply);
    EXPECT_NE(quads[0]->blend, NormalBlend);
    EXPECT_EQ(quads[1]->blend, quads[0]->blend);
    EXPECT_EQ(quads[2]->blend, multiply);
    EXPECT_EQ(quads[3]->blend, multiply);
    EXPECT_EQ(canvas.GetStateDepth(), 0);
}

TEST_F(ParticleDrawable, MultiFramesChooseByAgeOrFrameRate)
{
    const std::string frames = R"(<view-setting><view-setting-texture %MODE%><imagePaths count="4">fx\f0.png fx/f1.png fx/f2.png fx/f3.png</imagePaths></view-setting-texture></view-setting>)";
    auto emitter = [&frames](const std::string& mode, const std::string& paths) {
        std::string children = frames;
        children.replace(children.find("%MODE%"), 6, mode);
        if (!paths.empty())
            children.replace(children.find("fx\\f0.png fx/f1.png fx/f2.png fx/f3.png"), 39, paths);
        return R"(<emitter_v2 oneShot="true" emission="1" lifetime="2" size="8">)" + children + "</emitter_v2>";
    };
    struct Step { float dt; const char* texture; };
    struct Case { std::string mode; std::string paths; std::vector<Step> steps; };
    const Case cases[] = {
        // Spread over the life: 0.5 s a frame.
        { "", "", { { 0.25f, "fx/f0.png" }, { 0.35f, "fx/f1.png" }, { 1.0f, "fx/f3.png" } } },
        // Ten frames a second over three frames, round and round.
        { R"(FPS="10")", "fx/f0.png fx/f1.png fx/f2.png",
          { { 0.05f, "fx/f0.png" }, { 0.1f, "fx/f1.png" }, { 0.1f, "fx/f2.png" }, { 0.1f, "fx/f0.png" } } },
        { R"(imageMode="RandomImage")", "", { { 0.25f, "fx/f0.png" }, { 1.5f, "fx/f0.png" } } },
        // A frame whose image is missing draws nothing.
        { "", "fx/f0.png fx/missing.png", { { 0.5f, "fx/f0.png" }, { 0.6f, "" }, { 0.5f, "" } } },
    };
    for (const Case& c : cases) {
        Kest::Testing::LogRecorder quiet;
        ParticleEffectDrawable drawable(LoadOne(emitter(c.mode, c.paths)));
        for (const Step& step : c.steps) {
            drawable.Update(step.dt);
            const std::vector<CanvasCall> quads = Quads(drawable);
            if (*step.texture == 0) {
                EXPECT_TRUE(quads.empty()) << c.mode << " " << c.paths;
                continue;
            }
            ASSERT_EQ(quads.size(), 1u) << c.mode << " " << step.texture;
            EXPECT_EQ(quads[0].texture, step.texture) << c.mode << " " << c.paths;
        }
    }
}

TEST_F(ParticleDrawable, APausedDrawableDrawsItsFrozenParticles)
{
    ParticleEffectDrawable drawable(LoadOne(R"(<emitter_v2 emission="10" lifetime="1" speed="100" size="4" image="fx/dot.png"/>)"));
    drawable.Update(0.05f);
    const Particle before = ParticlesOf(drawable).GetParticles()[0];
    drawable.SetPaused(true);
    drawable.Update(0.5f);
    EXPECT_EQ(ParticlesOf(drawable).GetParticles().Count(), 1);
    EXPECT_EQ(ParticlesOf(drawable).GetParticles()[0].x, before.x);
    EXPECT_EQ(Quads(drawable).size(), 1u);
    drawable.SetPaused(false);
    drawable.Update(0.5f);
    EXPECT_GT(ParticlesOf(drawable).GetParticles()[0].x, before.x);
}

TEST_F(ParticleDrawable, StoppedEmittersFinishWhenTheirLastParticleDies)
{
    ParticleEffectDrawable drawable(LoadOne(R"(<emitter_v2 emission="10" lifetime="0.5" size="4" image="fx/dot.png"/>)"));
    drawable.Update(0.05f);
    drawable.StopEmitting();
    drawable.Update(0.3f);
    EXPECT_EQ(ParticlesOf(drawable).GetParticles().Count(), 1);
    EXPECT_TRUE(drawable.IsAlive());
    drawable.Update(0.3f);
    EXPECT_TRUE(ParticlesOf(drawable).IsFinished());
    EXPECT_FALSE(drawable.IsAlive());
    EXPECT_TRUE(Quads(drawable).empty());

    drawable.ResumeEmitting();
    drawable.Update(0.1f);
    EXPECT_EQ(ParticlesOf(drawable).GetParticles().Count(), 1);
    EXPECT_TRUE(drawable.IsAlive());
}

TEST_F(ParticleDrawable, OffsetAndLifetimeReachEveryDrawableOfTheEffect)
{
    ParticleEffect* effect = LoadOne(R"(<emitter_v2 emission="10" lifetime="1" emitterPosition="5 6"/>)");
    ParticleEffectDrawable first(effect);
    ParticleEffectDrawable second(effect);
    first.SetOffset(30.0f, 40.0f);
    first.SetLifetime(3.0f);
    EXPECT_EQ(first.GetOffset(), (PointF { 30.0f, 40.0f }));
    second.Update(0.01f);
    const Particle& particle = ParticlesOf(second).GetParticles()[0];
    EXPECT_EQ(particle.x, 35.0f);
    EXPECT_EQ(particle.y, 46.0f);
    EXPECT_EQ(particle.life, 3.0f);
}

TEST_F(ParticleDrawable, TrailsBuildARibbonBehindAMovingTarget)
{
    ParticleEffectDrawable drawable(LoadOne(R"(<trailEmitter emission="10" lifetime="1" size="8" blendingMode="Additive">
        <view-setting><view-setting-texture><imagePaths count="1">fx\dot.png</imagePaths></view-setting-texture></view-setting>
      </trailEmitter>)"));
    const auto& trail = static_cast<const TrailEmitterInstance&>(*drawable.GetInstances()[0]);
    ASSERT_NE(trail.GetTexture(), nullptr);
    MovingTarget target;
    drawable.SetTarget(&target);

    // Before any movement the last direction is (0, 0): the point has no width.
    drawable.Update(0.05f);
    ASSERT_EQ(trail.GetPoints().Count(), 1);
    EXPECT_EQ(trail.GetPoints()[0].leftX, 0.0f);
    EXPECT_EQ(trail.GetPoints()[0].leftY, 0.0f);

    target.position = { 10.0f, 0.0f };
    drawable.Update(0.1f);
    ASSERT_EQ(trail.GetPoints().Count(), 2);
    const TrailPoint& newest = trail.GetPoints()[1];
    EXPECT_EQ(newest.normalX, 0.0f);
    EXPECT_EQ(newest.normalY, -1.0f);
    // Points stay where they were born: moved back by the target's movement.
    EXPECT_NEAR(newest.leftY, -4.0f, 1e-4f);
    EXPECT_NEAR(newest.leftX, -10.0f, 1e-4f);
    EXPECT_NEAR(trail.GetPoints()[0].leftX, -10.0f, 1e-4f);
    EXPECT_EQ(trail.GetVertices().Count(), 6);
    EXPECT_EQ(trail.GetIndices().Count(), 12);

    files.Drawable("fx/dot.png");
    RecordingCanvas recording;
    drawable.Draw(recording.GetCanvas(), nullptr, 0, 0);
    const std::vector<const CanvasCall*> meshes = recording.OfKind(CanvasCall::Kind::Triangles);
    ASSERT_EQ(meshes.size(), 1u);
    EXPECT_EQ(meshes[0]->texture, "fx/dot.png");
    EXPECT_EQ(meshes[0]->indices.size(), 12u);
    EXPECT_EQ(meshes[0]->blend, NormalBlend); // the description's blending is not applied to trails
    EXPECT_TRUE(recording.OfKind(CanvasCall::Kind::Quad).empty());

    // Without a target points age but build no ribbon.
    ParticleEffectDrawable loose(drawable.GetEffect());
    loose.Update(0.05f);
    EXPECT_EQ(static_cast<const TrailEmitterInstance&>(*loose.GetInstances()[0]).GetVertices().Count(), 2);
    loose.StopEmitting();
    loose.Update(2.0f);
    EXPECT_FALSE(loose.IsAlive());
}

TEST_F(ParticleDrawable, TheDebugDisplayMarksTheEmissionPoint)
{
    ParticleEffectDrawable drawable(LoadOne(R"(<emitter_v2 emission="1" lifetime="1"/>)"));
    drawable.SetOffset(20.0f, 30.0f);
    drawable.Update(0.01f);
    RenderServices::Get().debugDisplay = [] { return true; };
    RecordingCanvas recording;
    drawable.Draw(recording.GetCanvas(), nullptr, 0, 0);
    RenderServices::Get().debugDisplay = nullptr;
    EXPECT_TRUE(recording.Matches("line from=10,30 to=30,30 color=#0000ffff\n"
                                  "line from=20,20 to=20,40 color=#0000ffff\n"));
}

namespace {

// The additive rule on a real GPU: two particles on one spot add up.
class ParticleBlendingOnMesa : public Kest::Testing::HeadlessDeviceTest {
protected:
    void SetUp() override
    {
        HeadlessDeviceTest::SetUp();
        if (IsSkipped())
            return;
        m_factory = std::make_unique<GLRenderTechniqueFactory>(m_device.get());
        m_device->Initialize(m_cache.get());
        m_device->BeginFrame();
        ClearParams clear;
        clear.clearColor = true;
        clear.color[3] = 255;
        m_device->Clear(clear);
        m_canvas = std::make_unique<Canvas>(m_device.get(), m_factory.get());
    }

    void TearDown() override
    {
        m_canvas.reset();
        m_files.reset();
        if (m_device)
            m_device->EndFrame();
        m_factory.reset();
        HeadlessDeviceTest::TearDown();
    }

    // Uploads the picture file and shows it through the bitmap the particles use.
    void Upload(Bitmap* bitmap, const std::string& path)
    {
        const std::string bytes = Kest::Testing::TempDir::ReadFile(path);
        MemoryStream stream(bytes.data(), static_cast<int32_t>(bytes.size()));
        ImageData decoded;
        ASSERT_TRUE(decoded.ReadPng(stream, nullptr));
        const ImageData image = decoded.ConvertTo(PixelFormat::ABGR8888);
        TextureDescription description;
        description.format = PixelFormat::ABGR8888;
        description.width = image.GetWidth();
        description.height = image.GetHeight();
        auto gpu = m_device->CreateTexture2D(description, nullptr);
        ASSERT_TRUE(gpu);
        gpu->SetLevelData(0, image.GetRowSize() * image.GetHeight(), image.GetRow(0), 4, nullptr);
        std::shared_ptr<SubTexture> subTexture = SubTexture::Create();
        subTexture->SetTexture(std::make_shared<Texture>(gpu, nullptr), { 0, 0, image.GetWidth(), image.GetHeight() }, false);
        bitmap->SetSubTexture(std::move(subTexture));
    }

    std::unique_ptr<GLRenderTechniqueFactory> m_factory;
    std::unique_ptr<Canvas> m_canvas;
    std::unique_ptr<ParticleFiles> m_files { std::make_unique<ParticleFiles>() };
};

}

TEST_F(ParticleBlendingOnMesa, AdditiveParticlesAddUp)
{
    if (IsSkipped())
        return;
    m_files->Image("fx/white.png", "-size 8x8 xc:white");
    m_files->Load("fx/blend.xml", EffectText("blend", R"(
      <emitter_v2 oneShot="true" emission="2" lifetime="10" size="8" emitterPosition="16 16" blendingMode="Additive" image="fx/white.png">
        <colors><color t="0" color="100 0 0"/></colors>
      </emitter_v2>
      <emitter_v2 oneShot="true" emission="2" lifetime="10" size="8" emitterPosition="48 16" image="fx/white.png">
        <colors><color t="0" color="100 0 0"/></colors>
      </emitter_v2>)"));
    ParticleEffectDrawable drawable(ParticleEffect::Find("blend"));
    Upload(ParticlesOf(drawable).GetFrames()[0].image, m_files->Dir() / "Data/fx/white.png");
    drawable.Update(0.01f);
    drawable.Draw(*m_canvas, nullptr, 0, 0);
    m_canvas->Flush();

    ImageData pixels;
    m_device->ReadPixels(pixels, { 0, 0, Kest::Testing::HeadlessSurface::Width, Kest::Testing::HeadlessSurface::Height });
    auto red = [&pixels](int x, int y) { return static_cast<int>(pixels.GetRow(y)[x * 4]); };
    EXPECT_NEAR(red(16, 16), 200, 4);  // 100 + 100
    EXPECT_NEAR(red(48, 16), 100, 4);  // the second covers the first
    EXPECT_NEAR(red(2, 2), 0, 1);
}
