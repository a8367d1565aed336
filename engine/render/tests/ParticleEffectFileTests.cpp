// Particle effect files: the registry, the document's names and values, and
// the emitter descriptions' formulas.
#include "engine/render/ParticleEffect.h"
#include "engine/render/ParticleEffectReader.h"
#include "engine/render/Particle.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/TrailEmitter.h"
#include "engine/render/tests/ParticleFiles.h"
#include "testsupport/RandomScope.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace Kest;
using Kest::Testing::ParticleFiles;
using Kest::Testing::RandomScope;
using Kest::Testing::TempDir;

namespace {

ParticleEmitter& EmitterOf(ParticleEffect* effect, size_t index = 0)
{
    return *static_cast<ParticleEmitter*>(effect->GetEmitters().at(index).get());
}

// An effect holding one emitter_v2 with the attributes and children given.
std::string OneEmitter(const std::string& attributes, const std::string& children = "")
{
    return "<particleEffects>\n  <effect name=\"probe\">\n    <emitters>\n      <emitter_v2 " + attributes + ">" + children
        + "</emitter_v2>\n    </emitters>\n  </effect>\n</particleEffects>\n";
}

class ParticleEffectFile : public ::testing::Test {
protected:
    ParticleEmitter& Probe(const std::string& attributes, const std::string& children = "")
    {
        files.Load("fx/probe.xml", OneEmitter(attributes, children));
        ParticleEffect* effect = ParticleEffect::Find("probe");
        EXPECT_NE(effect, nullptr);
        return EmitterOf(effect);
    }

    ParticleFiles files;
    RandomScope random { 7 };
};

}

TEST_F(ParticleEffectFile, EffectsRegisterInDocumentOrderWithTheirDefaults)
{
    files.Load("fx/lights.xml", R"(<?xml version="1.0" encoding="utf-8"?>
<particleEffects>
  <!-- two effects, the second without a name -->
  <effect name="Glow">
    <emitters>
      <emitter_v2/>
      <trailEmitter name="tail"/>
      <emitter_v2 name="second"/>
    </emitters>
  </effect>
  <effect>
    <emitters><emitter_v2/></emitters>
  </effect>
</particleEffects>
)");
    const Array<ParticleEffect*>& registry = ParticleEffect::GetRegistry();
    ASSERT_EQ(registry.Count(), 2);
    EXPECT_EQ(registry[0]->GetName(), "Glow");
    EXPECT_EQ(registry[0]->GetFile(), "fx/lights.xml");
    EXPECT_EQ(registry[1]->GetName(), "");
    EXPECT_EQ(ParticleEffect::Find(""), registry[1]);
    ASSERT_EQ(registry[0]->GetEmitters().size(), 3u);
    EXPECT_NE(dynamic_cast<TrailEmitter*>(registry[0]->GetEmitters()[1].get()), nullptr);
    EXPECT_EQ(EmitterOf(registry[0], 2).name, "second");

    const ParticleEmitter& fresh = EmitterOf(registry[0]);
    EXPECT_EQ(fresh.blendMode, ParticleEmitterBase::BlendNormal);
    EXPECT_EQ(fresh.imageMode, ParticleEmitterBase::MultiFrames);
    EXPECT_TRUE(fresh.useWorldSpace);
    EXPECT_TRUE(fresh.UsesWorldSpace());
    EXPECT_FALSE(fresh.oneShot);
    EXPECT_FALSE(fresh.randomizeZOrder);
    EXPECT_EQ(fresh.emission, 0.0f);
    EXPECT_EQ(fresh.framesPerSecond, 0.0f);
    EXPECT_TRUE(fresh.images.IsEmpty());
    EXPECT_TRUE(fresh.colorKeys.IsEmpty());
    EXPECT_EQ(fresh.gravity, PointF {});
    EXPECT_EQ(fresh.wind, PointF {});

    // Loading the same file again adds its effects again; lookups keep the first.
    files.Load("fx/lights.xml", TempDir::ReadFile(files.Dir() / "Data/fx/lights.xml"));
    EXPECT_EQ(registry.Count(), 4);
    EXPECT_EQ(ParticleEffect::Find("Glow"), registry[0]);
}

TEST_F(ParticleEffectFile, NamesIgnoreCaseExceptTheEffectNameAndFps)
{
    files.Load("fx/case.xml", R"(<PARTICLEEFFECTS>
  <Effect NAME="ignored" name="Exact">
    <Emitters>
      <EMITTER_V2 Name="loud" EMISSION=" 12.5" OneShot="TRUE" blendingmode="Additive"
                  RandomizeZOrder="yes" useworldspace="False">
        <View-Setting>
          <view-setting-texture imageMode="RandomImage" fps="30" FPS="12">
            <ImagePaths COUNT="2">a.png b.png</ImagePaths>
          </view-setting-texture>
        </View-Setting>
      </EMITTER_V2>
    </Emitters>
  </Effect>
</PARTICLEEFFECTS>
)");
    ParticleEffect* effect = ParticleEffect::Find("Exact");
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(ParticleEffect::Find("exact"), nullptr); // names are found byte for byte
    const ParticleEmitter& emitter = EmitterOf(effect);
    EXPECT_EQ(emitter.name, "loud");
    EXPECT_EQ(emitter.emission, 12.5f);
    EXPECT_TRUE(emitter.oneShot);
    EXPECT_EQ(emitter.blendMode, ParticleEmitterBase::BlendAdditive);
    EXPECT_FALSE(emitter.randomizeZOrder);
    EXPECT_FALSE(emitter.useWorldSpace);
    EXPECT_EQ(emitter.imageMode, ParticleEmitterBase::RandomImage);
    EXPECT_EQ(emitter.framesPerSecond, 12.0f); // only "FPS" counts
    ASSERT_EQ(emitter.images.Count(), 2);
    EXPECT_EQ(emitter.images[1], "b.png");
}

TEST_F(ParticleEffectFile, EnumeratedWordsMustMatchExactly)
{
    struct Case { const char* attributes; int32_t blend; int32_t imageMode; };
    const Case cases[] = {
        { R"(blendingMode="Additive")", 2, 1 },
        { R"(blendingMode="additive")", 1, 1 },
        { R"(blendingMode="Multiply")", 3, 1 },
        { R"(blendingMode="Normal")", 1, 1 },
        { R"(blendingMode=" Additive")", 1, 1 },
    };
    for (const Case& c : cases) {
        const ParticleEmitter& emitter = Probe(c.attributes);
        EXPECT_EQ(emitter.blendMode, c.blend) << c.attributes;
        ParticleEffect::UnloadAll();
    }

    struct ModeCase { const char* mode; int32_t expected; };
    const ModeCase modes[] = {
        { "MultiFrames", 1 }, { "RandomImage", 0 }, { "Loop", 2 }, { "randomimage", 1 }, { "Frames", 1 },
    };
    for (const ModeCase& c : modes) {
        const ParticleEmitter& emitter =
            Probe("", std::string("<view-setting><view-setting-texture imageMode=\"") + c.mode + "\"/></view-setting>");
        EXPECT_EQ(emitter.imageMode, c.expected) << c.mode;
        ParticleEffect::UnloadAll();
    }
}

TEST_F(ParticleEffectFile, ValueSyntax)
{
    struct FloatCase { const char* text; float value; };
    const FloatCase floats[] = {
        { "1.5", 1.5f }, { "  -2.25", -2.25f }, { "3.5abc", 3.5f }, { "abc", 0.0f }, { "", 0.0f },
        { "1e60", 0.0f }, { "nan", 0.0f }, { "inf", 0.0f }, { "0x10", 16.0f },
    };
    for (const FloatCase& c : floats)
        EXPECT_EQ(ParticleEffectReader::ParseFloat(c.text), c.value) << c.text;

    struct BoolCase { const char* text; bool value; };
    const BoolCase bools[] = { { "true", true }, { "TRUE", true }, { "True", true }, { "1", false }, { " true", false }, { "", false } };
    for (const BoolCase& c : bools)
        EXPECT_EQ(ParticleEffectReader::ParseBool(c.text), c.value) << c.text;

    struct PointCase { const char* text; PointF value; };
    const PointCase points[] = {
        { "10 -20.5", { 10.0f, -20.5f } }, { "7", { 7.0f, 0.0f } }, { "", { 0.0f, 0.0f } }, { "\t3\n  4 9", { 3.0f, 4.0f } },
    };
    for (const PointCase& c : points)
        EXPECT_EQ(ParticleEffectReader::ParsePoint(c.text), c.value) << c.text;

    struct ColorCase { const char* text; Color value; };
    const ColorCase colors[] = {
        { "10 20 30 40", { 10, 20, 30, 40 } },
        { "0x10 010 300", { 16, 8, 255, 255 } }, // hexadecimal, octal, clamped, missing alpha
        { "-5", { 0, 255, 255, 255 } },
        { "", { 255, 255, 255, 255 } },
    };
    for (const ColorCase& c : colors)
        EXPECT_EQ(ParticleEffectReader::ParseColor(c.text), c.value) << c.text;

    struct CountCase { const char* text; int32_t value; };
    const CountCase counts[] = { { "3", 3 }, { "+4x", 4 }, { "-2", -2 }, { " 5", 0 }, { "x", 0 }, { "", 0 } };
    for (const CountCase& c : counts)
        EXPECT_EQ(ParticleEffectReader::ParseCount(c.text), c.value) << c.text;
}

TEST_F(ParticleEffectFile, EveryChildOfTheCurvesAddsAKey)
{
    const ParticleEmitter& emitter = Probe("", R"(
        <colors>
          <color t="0" color="255 0 0"/>
          <note t="0.3" color="1 2 3"/>
          <COLOR T="1" Color="0 0 255 128"/>
        </colors>
        <opacities>
          <opacity t="0.2" opacity="0.5"/>
          <comment/>
        </opacities>)");
    ASSERT_EQ(emitter.colorKeys.Count(), 3);
    EXPECT_EQ(emitter.colorKeys[0].color, Color(255, 0, 0, 255));
    EXPECT_EQ(emitter.colorKeys[1].t, 0.0f);
    EXPECT_EQ(emitter.colorKeys[1].color, Color(255, 255, 255, 255));
    EXPECT_EQ(emitter.colorKeys[2].t, 1.0f);
    EXPECT_EQ(emitter.colorKeys[2].color, Color(0, 0, 255, 128));
    ASSERT_EQ(emitter.opacityKeys.Count(), 2);
    EXPECT_EQ(emitter.opacityKeys[0].opacity, 0.5f);
    EXPECT_EQ(emitter.opacityKeys[1].t, 0.0f);
    EXPECT_EQ(emitter.opacityKeys[1].opacity, 0.0f);
}

TEST_F(ParticleEffectFile, ImagePathsNeedAPositiveCount)
{
    struct Case { const char* children; std::vector<std::string> images; };
    const Case cases[] = {
        { R"(<view-setting><view-setting-texture><imagePaths count="0">a.png</imagePaths></view-setting-texture></view-setting>)", {} },
        { R"(<view-setting><view-setting-texture><imagePaths>a.png</imagePaths></view-setting-texture></view-setting>)", {} },
        { R"(<view-setting><view-setting-texture><imagePaths count="1">fx\a.png  fx/b.png</imagePaths></view-setting-texture></view-setting>)",
          { "fx\\a.png", "fx/b.png" } },
    };
    for (const Case& c : cases) {
        const ParticleEmitter& emitter = Probe(R"(image="first.png")", c.children);
        std::vector<std::string> images;
        for (const StringT<char>& image : emitter.images)
            images.emplace_back(image.c_str());
        std::vector<std::string> expected { "first.png" };
        expected.insert(expected.end(), c.images.begin(), c.images.end());
        EXPECT_EQ(images, expected) << c.children;
        ParticleEffect::UnloadAll();
    }
}

TEST_F(ParticleEffectFile, WindFollowsEachAttributeAndGravityIsSquared)
{
    struct Case { const char* attributes; PointF wind; PointF gravity; };
    const Case cases[] = {
        { R"(windForce="2" windDirection="90")", { 0.0f, 2.0f }, {} },
        { R"(windDirection="180" windForce="3")", { -3.0f, 0.0f }, {} },
        { R"(windForce="2")", { 2.0f, 0.0f }, {} }, // direction 0 so far
        { R"(gravityForce="-2")", {}, { 0.0f, 4.0f } },
        { R"(gravityForce="3")", {}, { 0.0f, 9.0f } },
    };
    for (const Case& c : cases) {
        const ParticleEmitter& emitter = Probe(c.attributes);
        EXPECT_NEAR(emitter.wind.x, c.wind.x, 1e-5f) << c.attributes;
        EXPECT_NEAR(emitter.wind.y, c.wind.y, 1e-5f) << c.attributes;
        EXPECT_EQ(emitter.gravity, c.gravity) << c.attributes;
        ParticleEffect::UnloadAll();
    }
}

TEST_F(ParticleEffectFile, TrailsReadOnlyTheirOwnAttributes)
{
    files.Load("fx/trail.xml", R"(<particleEffects><effect name="t"><emitters>
      <trailEmitter name="tail" emission="20" emissionScatter="5" lifetime="0.5" lifetimeScatter="1"
                    size="8" image="x.png" oneShot="true" blendingMode="Additive"/>
    </emitters></effect></particleEffects>)");
    const auto& trail = static_cast<const TrailEmitter&>(*ParticleEffect::Find("t")->GetEmitters()[0]);
    EXPECT_EQ(trail.name, "tail");
    EXPECT_EQ(trail.emission, 20.0f);
    EXPECT_EQ(trail.lifetime, 0.5f);
    EXPECT_EQ(trail.size, 8.0f);
    EXPECT_EQ(trail.blendMode, 2);
    EXPECT_EQ(trail.emissionScatter, 0.0f);
    EXPECT_EQ(trail.lifetimeScatter, 0.0f);
    EXPECT_TRUE(trail.images.IsEmpty());
    EXPECT_FALSE(trail.oneShot);
}

TEST_F(ParticleEffectFile, LookupsByNameAndFile)
{
    const std::string effects = R"(<particleEffects>
  <effect name="Sparks"><emitters/></effect>
  <effect name="Smoke"><emitters/></effect>
</particleEffects>)";
    files.Load("fx/fire.xml", effects);
    files.Load("other.xml", effects);
    const Array<ParticleEffect*>& registry = ParticleEffect::GetRegistry();
    ASSERT_EQ(registry.Count(), 4);

    struct Case { const char* file; const char* name; ParticleEffect* byFile; ParticleEffect* inFile; };
    const Case cases[] = {
        { "fire", "Smoke", registry[0], registry[1] },
        { "fx/fire.xml", "Smoke", registry[0], registry[1] },
        { "other.xml", "Smoke", registry[2], registry[3] },
        { "other", "Sparks", nullptr, nullptr },
        { "FIRE", "Sparks", nullptr, nullptr },
        { "fire", "smoke", registry[0], nullptr },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParticleEffect::FindByFile(c.file), c.byFile) << c.file;
        EXPECT_EQ(ParticleEffect::FindInFile(c.file, c.name), c.inFile) << c.file << " " << c.name;
    }
    EXPECT_EQ(ParticleEffect::Find("Smoke"), registry[1]);
    EXPECT_EQ(ParticleEffect::Find("Fog"), nullptr);
}

TEST_F(ParticleEffectFile, UnreadableFilesLoadNothingAndSyntaxErrorsKeepWhatCameBefore)
{
    ParticleEffect::LoadFile("fx/missing.xml");
    EXPECT_EQ(ParticleEffect::GetRegistry().Count(), 0);

    const std::string broken = R"(<particleEffects>
  <effect name="whole"><emitters><emitter_v2 name="a"/></emitters></effect>
  <effect name="cut">
    <emitters>
      <emitter_v2 name="b"/>
      <emitter_v2 name="c" <
)";
    EXPECT_FALSE(files.Write("fx/broken.xml", broken)); // xmllint refuses it too
    Kest::Testing::LogRecorder log;
    ParticleEffect::LoadFile("fx/broken.xml");
    const Array<ParticleEffect*>& registry = ParticleEffect::GetRegistry();
    ASSERT_EQ(registry.Count(), 2);
    EXPECT_EQ(registry[0]->GetEmitters().size(), 1u);
    EXPECT_EQ(registry[1]->GetName(), "cut");
    EXPECT_EQ(registry[1]->GetEmitters().size(), 1u);
}

TEST_F(ParticleEffectFile, ColourAndOpacityCurves)
{
    const ParticleEmitter& keyed = Probe("", R"(<colors><color t="0" color="255 0 0 10"/><color t="1" color="0 0 255 20"/></colors>
        <opacities><opacity t="0.5" opacity="1"/><opacity t="1" opacity="0"/></opacities>)");
    struct Case { float t; Color color; float opacity; };
    const Case cases[] = {
        { -1.0f, { 255, 0, 0, 10 }, 1.0f },
        { 0.0f, { 255, 0, 0, 10 }, 1.0f },
        { 0.5f, { 127, 0, 127, 255 }, 1.0f },
        { 0.75f, { 63, 0, 191, 255 }, 0.5f },
        { 1.0f, { 0, 0, 255, 20 }, 0.0f },
        { 2.0f, { 0, 0, 255, 20 }, 0.0f },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(keyed.GetColorAt(c.t), c.color) << c.t;
        EXPECT_FLOAT_EQ(keyed.GetOpacityAt(c.t), c.opacity) << c.t;
    }
    ParticleEffect::UnloadAll();

    const ParticleEmitter& bare = Probe("", "<colors/><opacities/>");
    EXPECT_EQ(bare.GetColorAt(0.3f), Color(255, 255, 255, 255));
    EXPECT_EQ(bare.GetOpacityAt(0.3f), 1.0f);
}

TEST_F(ParticleEffectFile, OutlineEmittersStartOnTheEdge)
{
    struct Case { const char* attributes; float x; float y; };
    const Case cases[] = {
        { R"(direction="0")", 50.0f, 0.0f },
        { R"(direction="90")", 0.0f, 25.0f },
        { R"(direction="180")", -50.0f, 0.0f },
        { R"(direction="-90")", 0.0f, -25.0f },
        { R"(direction="30")", 50.0f, 16.35f }, // sideways: pushed out to the side edge
        { R"(direction="90" emitterEllipticalShape="true")", 0.0f, 25.0f },
    };
    for (const Case& c : cases) {
        ParticleEmitter& emitter = Probe(std::string(R"(outlineEmitter="true" emitterWidth="100" emitterHeight="50" emitterPosition="10 20" )") + c.attributes);
        Particle particle;
        emitter.InitParticle(particle);
        // The outline turns degrees with 3.14, so the edge is met up to that error.
        EXPECT_NEAR(particle.x, 10.0f + c.x, 0.1f) << c.attributes;
        EXPECT_NEAR(particle.y, 20.0f + c.y, 0.1f) << c.attributes;
        ParticleEffect::UnloadAll();
    }
}

TEST_F(ParticleEffectFile, FilledEllipsesStayInsideAndAZeroAxisIsALine)
{
    ParticleEmitter& ellipse = Probe(R"(emitterEllipticalShape="true" emitterWidth="100" emitterHeight="40")");
    for (int i = 0; i < 200; ++i) {
        Particle particle;
        ellipse.InitParticle(particle);
        const float u = particle.x / 50.0f;
        const float v = particle.y / 20.0f;
        EXPECT_LE(u * u + v * v, 1.0001f);
    }
    ParticleEffect::UnloadAll();

    struct Case { const char* attributes; float width; float height; };
    const Case lines[] = {
        { R"(emitterEllipticalShape="true" emitterWidth="0" emitterHeight="40")", 0.0f, 20.0f },
        { R"(emitterEllipticalShape="true" emitterWidth="60" emitterHeight="0")", 30.0f, 0.0f },
    };
    for (const Case& c : lines) {
        ParticleEmitter& emitter = Probe(c.attributes);
        float widest = 0.0f;
        for (int i = 0; i < 100; ++i) {
            Particle particle;
            emitter.InitParticle(particle);
            EXPECT_LE(std::fabs(particle.x), c.width) << c.attributes;
            EXPECT_LE(std::fabs(particle.y), c.height) << c.attributes;
            widest = std::max(widest, std::fabs(particle.x) + std::fabs(particle.y));
        }
        EXPECT_GT(widest, 0.0f) << c.attributes; // spread along the line, not stuck at the point
        ParticleEffect::UnloadAll();
    }
}

TEST_F(ParticleEffectFile, ParticlesMoveUnderForcesLimitsAndDamping)
{
    struct Case { const char* attributes; float vy0; float dt; float vx; float vy; };
    const Case cases[] = {
        { R"(gravityForce="-2")", 0.0f, 1.0f, 0.0f, 4.0f },
        { R"(gravityForce="2")", 0.0f, 0.5f, 0.0f, 2.0f },
        { R"(velocityLimitY="50")", 80.0f, 0.01f, 0.0f, 50.0f },
        { R"(velocityLimitY="50")", -80.0f, 0.01f, 0.0f, -50.0f },
        { R"(velocityLimitY="50")", 30.0f, 0.01f, 0.0f, 30.0f },
        { R"(damping="10")", 30.0f, 1.0f, 0.0f, 20.0f },
        { R"(damping="100")", 30.0f, 1.0f, 0.0f, 0.0f },
        { R"(windForce="4" windDirection="0")", 0.0f, 0.5f, 2.0f, 0.0f },
    };
    for (const Case& c : cases) {
        ParticleEmitter& emitter = Probe(std::string(R"(lifetime="5" )") + c.attributes);
        Particle particle;
        emitter.InitParticle(particle);
        particle.vy = c.vy0;
        EXPECT_TRUE(emitter.UpdateParticle(particle, c.dt)) << c.attributes;
        EXPECT_NEAR(particle.vx, c.vx, 1e-4f) << c.attributes;
        EXPECT_NEAR(particle.vy, c.vy, 1e-4f) << c.attributes;
        EXPECT_NEAR(particle.y, c.vy * c.dt, 1e-4f) << c.attributes;
        ParticleEffect::UnloadAll();
    }
}

TEST_F(ParticleEffectFile, ParticlesAgeGrowAndDie)
{
    ParticleEmitter& emitter = Probe(R"(lifetime="2" size="10" sizeChange="-4" angularVelocity="90" speed="10" direction="90")",
                                     R"(<colors><color t="0" color="255 0 0"/><color t="1" color="0 0 255"/></colors>)");
    Particle particle;
    emitter.InitParticle(particle);
    EXPECT_EQ(particle.life, 2.0f);
    EXPECT_NEAR(particle.vy, 10.0f, 1e-4f);
    EXPECT_EQ(particle.color, Color(255, 0, 0, 255));
    ASSERT_TRUE(emitter.UpdateParticle(particle, 1.0f));
    EXPECT_EQ(particle.rotation, 90.0f);
    EXPECT_EQ(particle.size, 6.0f);
    EXPECT_EQ(particle.color, Color(127, 0, 127, 255));
    ASSERT_TRUE(emitter.UpdateParticle(particle, 1.0f)); // exactly 0 left is still alive
    EXPECT_EQ(particle.size, 2.0f);
    EXPECT_FALSE(emitter.UpdateParticle(particle, 0.001f));
}
