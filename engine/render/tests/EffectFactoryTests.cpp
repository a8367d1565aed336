// Data-defined effects: reading the effect file, the water technique and
// the water effect's animation.
#include "engine/graphics/ImageData.h"
#include "engine/io/DirectoryFileSystem.h"
#include "engine/io/RootFileSystem.h"
#include "engine/render/ClearParams.h"
#include "engine/render/Effect.h"
#include "engine/render/EffectFactory.h"
#include "engine/render/GLRenderTechniqueFactory.h"
#include "engine/render/GLWaterTechnique.h"
#include "engine/render/Matrix4.h"
#include "engine/render/RenderEnums.h"
#include "engine/render/RenderGlobals.h"
#include "engine/render/JsonMemberList.h"
#include "engine/json/JsonObjectCollection.h"
#include "engine/render/NameHash.h"
#include "engine/render/ReloadableRenderTechnique.h"
#include "engine/render/Shader.h"
#include "engine/render/WaterEffect.h"
#include "engine/render/tests/CountingGL.h"
#include "engine/render/tests/EffectRecordingDevice.h"
#include "engine/render/tests/HeadlessDevice.h"
#include "engine/resources/Texture.h"
#include "engine/time/Timer.h"
#include "testsupport/LogRecorder.h"
#include "testsupport/TempDir.h"

#include "testsupport/MountedFolder.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

using namespace Kest;
using Kest::Testing::CountingGL;
using Kest::Testing::EffectRecordingDevice;
using Kest::Testing::SizedTexture2D;

namespace {

using Kest::Testing::MountedFolder;

const uint32_t AnimHash = HashUniformName("u_anim");

// A folder mounted as the process's content for the life of the object.
// Points the application clock every timer reads at a value of the test.
class ClockScope {
public:
    ClockScope() { Timer::SetClockSource(&milliseconds); }
    ~ClockScope() { Timer::SetClockSource(nullptr); }
    uint32_t milliseconds { 0 };
};

class EffectFactoryTest : public Kest::Testing::HeadlessDeviceTest {
protected:
    void SetUp() override
    {
        HeadlessDeviceTest::SetUp();
        if (IsSkipped())
            return;
        m_factory.SetRenderDevice(m_device.get());
        m_factory.SetTextureSource([this](const StringT<char>& path) {
            m_requested.push_back(path.c_str());
            return std::make_shared<Texture>(path);
        });
    }

    void TearDown() override
    {
        // Device resources must go before their device.
        m_factory.Clear();
        HeadlessDeviceTest::TearDown();
    }

    EffectFactory m_factory;
    std::vector<std::string> m_requested;
};

}

TEST_F(EffectFactoryTest, LoadsTheEffectFileAndReportsEachBrokenEffect)
{
    MountedFolder content((Kest::Testing::TestDataDir() / "effects").string());
    Kest::Testing::LogRecorder log;
    m_factory.LoadDefinitions();

    const std::vector<std::string> expected = {
        "'Sea': Duplicate effect definition.",
        "'Pond': JSON object expected.",
        "'Marsh': Invalid cullMode.",
        "'Glow': Invalid blendMode.",
        "'Puddle': Effect technique not specified.",
        "Empty effect name.",
        "'Bay': Missing vertShader",
        "'Cove': Missing fragShader",
        "'Reef': Failed loading fragment shader Shaders/broken.frag",
        "'Lagoon': Failed loading fragment shader Shaders/broken.frag",
        "'Fjord': Failed loading vertex shader Shaders/missing.vert",
    };
    EXPECT_EQ(log.Lines(), expected);

    // Every named member keeps a definition, broken or not.
    EXPECT_EQ(m_factory.GetDefinitionCount(), 12);
    // One compile per path, a failed one included: "Lagoon" did not retry
    // "broken.frag", and "Fjord" stopped at its vertex shader.
    EXPECT_EQ(m_factory.GetCachedVertexShaderCount(), 3);
    EXPECT_EQ(m_factory.GetCachedFragmentShaderCount(), 3);
    CountingGL::Reset();
    EXPECT_TRUE(m_factory.LoadVertexShader("Shaders/water.vert"));
    EXPECT_FALSE(m_factory.LoadFragmentShader("Shaders/broken.frag"));
    EXPECT_EQ(CountingGL::Count("CompileShader"), 0);

    // The first "Sea" stays; "Lake" and "River" loaded fully.
    const EffectDefinition* sea = m_factory.FindDefinition("Sea");
    ASSERT_NE(sea, nullptr);
    EXPECT_EQ(sea->texturePaths.size(), 4u);
    EXPECT_TRUE(sea->renderState);
    ASSERT_NE(m_factory.FindDefinition("Lake"), nullptr);
    EXPECT_TRUE(m_factory.FindDefinition("Lake")->renderState);
    ASSERT_NE(m_factory.FindDefinition("River"), nullptr);
    EXPECT_TRUE(m_factory.FindDefinition("River")->renderState);
    EXPECT_FALSE(m_factory.FindDefinition("Marsh")->renderState);
    EXPECT_NE(m_factory.FindTechnique("Sea"), nullptr);
    EXPECT_NE(m_factory.FindTechnique("Lake"), nullptr);
    EXPECT_EQ(m_factory.FindTechnique("River"), nullptr) << "only \"Water\" makes a technique";

    // Effects: only water definitions that loaded.
    std::unique_ptr<Effect> effect = m_factory.CreateEffect("Sea");
    auto* water = dynamic_cast<WaterEffect*>(effect.get());
    ASSERT_NE(water, nullptr);
    EXPECT_EQ(m_requested, (std::vector<std::string> { "Textures/Sea/base", "Textures/Sea/foam", "Textures/Sea/depth" }));
    EXPECT_EQ(water->GetTexture(2)->GetName(), "Textures/Sea/depth");
    for (const char* name : { "River", "Pond", "Marsh", "Reef", "Nowhere" })
        EXPECT_EQ(m_factory.CreateEffect(name), nullptr) << name;
    EXPECT_NE(m_factory.CreateEffect("Lake"), nullptr);
    effect.reset();

    m_factory.Clear();
    EXPECT_EQ(m_factory.GetDefinitionCount(), 0);
    EXPECT_EQ(m_factory.GetCachedVertexShaderCount(), 0);
    EXPECT_EQ(m_factory.CreateEffect("Sea"), nullptr);
}

TEST_F(EffectFactoryTest, AMissingFileIsSilentAndABadRootIsReported)
{
    Kest::Testing::TempDir folder;
    {
        MountedFolder content(folder.Path().string());
        Kest::Testing::LogRecorder log;
        m_factory.LoadDefinitions();
        EXPECT_TRUE(log.Lines().empty());
        EXPECT_EQ(m_factory.GetDefinitionCount(), 0);
    }
    for (const char* text : { "[ { \"technique\": \"Water\" } ]", "not json at all" }) {
        folder.WriteFile("Shaders/Effects.json", text);
        MountedFolder content(folder.Path().string());
        Kest::Testing::LogRecorder log;
        m_factory.LoadDefinitions();
        EXPECT_EQ(log.Lines(), (std::vector<std::string> { "Shaders/Effects.json is not a valid JSON object." }))
            << text;
        EXPECT_EQ(m_factory.GetDefinitionCount(), 0);
    }
}

TEST_F(EffectFactoryTest, ALoadedWaterEffectDrawsWithItsAnimation)
{
    MountedFolder content((Kest::Testing::TestDataDir() / "effects").string());
    m_factory.LoadDefinitions();
    // Render globals need no programs: the factory is not initialised.
    GLRenderTechniqueFactory techniques(m_device.get());
    auto globals = techniques.CreateRenderGlobals();

    ClockScope clock;
    std::unique_ptr<Effect> lake = m_factory.CreateEffect("Lake");
    ASSERT_NE(lake, nullptr);
    // The lake's program shows (u_anim.y - 1, u_anim.z - 1, fract(u_anim.x)).
    struct Case {
        uint32_t milliseconds;
        std::array<int, 3> rgb;
    };
    const Case cases[] = {
        { 0, { 0, 0, 0 } },
        { 3142, { 64, 128, 36 } }, // t = pi: sin(t / 2) = 1
    };
    for (const Case& c : cases) {
        clock.milliseconds = c.milliseconds;
        m_device->BeginFrame();
        ClearParams clear;
        clear.clearColor = true;
        clear.clearDepth = true; // the effect tests depth
        clear.color[2] = 255;
        clear.color[3] = 255;
        m_device->Clear(clear);
        globals->SetProjection(Matrix4::Identity());
        globals->SetView(Matrix4::Identity());
        globals->Apply(m_device.get());
        lake->Apply(m_device.get());
        struct Vertex {
            float x, y, z;
            uint8_t r, g, b, a;
            float u, v;
        };
        // Counter-clockwise: the effect culls clockwise triangles.
        static const Vertex quad[6] = {
            { -1, -1, 0, 255, 255, 255, 255, 0, 0 }, { 1, -1, 0, 255, 255, 255, 255, 0, 0 },
            { 1, 1, 0, 255, 255, 255, 255, 0, 0 },   { -1, -1, 0, 255, 255, 255, 255, 0, 0 },
            { 1, 1, 0, 255, 255, 255, 255, 0, 0 },   { -1, 1, 0, 255, 255, 255, 255, 0, 0 },
        };
        m_device->SetVertexData(quad, sizeof(quad));
        m_device->Draw(PrimitiveKind::Triangles, 0, 6);
        ImageData image;
        m_device->ReadPixels(image, { 0, 0, Kest::Testing::HeadlessSurface::Width,
                                      Kest::Testing::HeadlessSurface::Height });
        const uint8_t* p = image.GetRow(10) + 10 * 4;
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(p[i], c.rgb[i], 2) << c.milliseconds << " channel " << i;
        m_device->EndFrame();
    }
}

TEST(WaterEffect, AnimatesWithTheApplicationClock)
{
    struct Case {
        uint32_t milliseconds;
    };
    ClockScope clock;
    clock.milliseconds = 5000; // the effect's stopwatch starts here
    EffectRecordingDevice device;
    ReloadableRenderTechnique holder;
    holder.SetTechnique(std::make_unique<GLWaterTechnique>(&device, nullptr));
    WaterEffect effect(&holder);

    effect.Apply(&device);
    EXPECT_EQ(device.Values(AnimHash), (std::vector<float> { 0, 1, 1, 0 }));

    for (uint32_t elapsed : { 1000u, 2000u, 12566u }) {
        clock.milliseconds = 5000 + elapsed;
        effect.Apply(&device);
        const float t = static_cast<float>(elapsed) * 0.001f;
        const std::vector<float>& anim = device.Values(AnimHash);
        ASSERT_EQ(anim.size(), 4u);
        EXPECT_FLOAT_EQ(anim[0], t);
        EXPECT_NEAR(anim[1], 1 + 0.25 * std::sin(0.5 * t), 1e-5);
        EXPECT_NEAR(anim[2], 1 + 0.5 * std::sin(0.5 * t), 1e-5);
        EXPECT_NEAR(anim[3], std::sin(0.25 * t), 1e-5);
    }
}

TEST(WaterEffect, BindsItsTexturesAndScalesByTheLastOne)
{
    EffectRecordingDevice device;
    ReloadableRenderTechnique holder;
    holder.SetTechnique(std::make_unique<GLWaterTechnique>(&device, nullptr));
    WaterEffect effect(&holder);
    auto base = std::make_shared<Texture>(std::make_shared<SizedTexture2D>(64, 32), nullptr);
    auto depth = std::make_shared<Texture>(std::make_shared<SizedTexture2D>(16, 8), nullptr);
    effect.SetTexture(0, base);
    effect.SetTexture(2, depth);
    effect.SetTexture(3, base); // no such unit
    effect.Apply(&device);

    EXPECT_EQ(device.bound.size(), 2u);
    EXPECT_EQ(device.bound.at(0), base->GetColorTexture());
    EXPECT_EQ(device.bound.at(2), depth->GetColorTexture());
    EXPECT_EQ(device.Values(HashUniformName("u_scale_tex0")), (std::vector<float> { 1.0f / 16, 1.0f / 8 }));
    EXPECT_EQ(device.stateCalls, 1);

    // An empty slot draws nothing; no slot at all neither.
    EffectRecordingDevice other;
    ReloadableRenderTechnique empty;
    WaterEffect idle(&empty);
    idle.Apply(&other);
    WaterEffect orphan(nullptr);
    orphan.Apply(&other);
    EXPECT_EQ(other.uniformCalls + other.stateCalls, 0);
}

TEST(EffectFileMembers, KeepFileOrderAndRepeatedNames)
{
    struct Case {
        const char* text;
        bool valid;
        const char* names; // joined with "|"
    };
    const Case cases[] = {
        { "{ \"b\": 1, \"a\": { \"x\": \"}\" }, \"b\": [1, {\"y\": 2}] }", true, "b|a|b" },
        { "\xEF\xBB\xBF// effects\n{ /* none */ }", true, "" },
        { "{ \"q\\\"uote\": \"v\", \"\": null }", true, "q\"uote|" },
        { "[ 1, 2 ]", false, "" },
        { "{ \"a\": 1 \"b\": 2 }", false, "" },
        { "{ \"a\": ", false, "" },
        { "", false, "" },
    };
    for (const Case& c : cases) {
        JsonMemberList members;
        EXPECT_EQ(members.Read(c.text, static_cast<int32_t>(std::strlen(c.text))), c.valid) << c.text;
        std::string names;
        for (size_t i = 0; i < members.GetMembers().size(); ++i)
            names += (i ? "|" : "") + std::string(members.GetMembers()[i].name.c_str());
        EXPECT_EQ(names, c.names) << c.text;
    }
    JsonMemberList nested;
    const char* text = "{ \"a\": { \"x\": \"}\" } }";
    ASSERT_TRUE(nested.Read(text, static_cast<int32_t>(std::strlen(text))));
    ASSERT_TRUE(nested.GetMembers()[0].value);
    EXPECT_EQ(nested.GetMembers()[0].value->AsObject()->GetString("x", ""), "}");
}
