// The code-defined sprite effects of the levels.
#include "engine/app/GameAppBase.h"
#include "engine/core/ComponentContainer.h"
#include "engine/render/Canvas.h"
#include "engine/render/tests/TestBitmaps.h"
#include "engine/resources/Sound.h"
#include "engine/ui/WidgetListener.h"
#include "engine/ui/WidgetManager.h"
#include "game/app/Game.h"
#include "game/level/Balance.h"
#include "game/level/LevelScreenBase.h"
#include "game/preload/SharedEffectImages.h"
#include "game/world/ConstructionSite.h"
#include "game/world/OverlayParticlesEffect.h"
#include "game/world/ParticlesEffect.h"
#include "platform/uwp/SoundManager.h"
#include "testsupport/RandomScope.h"
#include "testsupport/media/RecordingCanvas.h"
#include "testsupport/platform/RecordingAudio.h"
#include "testsupport/ui/FrameRunner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace Kest;
using Kest::Testing::CanvasCall;
using Kest::Testing::FrameRunner;
using Kest::Testing::RandomScope;
using Kest::Testing::RecordingCanvas;

namespace {

constexpr uint32_t NormalBlend = 0x3737;

class EndRecorder : public ParticlesEffect::Listener {
public:
    void OnParticlesEffectEnded(ParticlesEffect* effect) override { ended.push_back(effect); }
    std::vector<ParticlesEffect*> ended;
};

class DestructionWatch : public WidgetListener {
public:
    void OnWidgetDestroyed(Widget*) override { destroyed = true; }
    bool destroyed { false };
};

// A game showing a level, with the shared effect art drawn from named textures.
class SpriteEffects : public ::testing::Test {
protected:
    SpriteEffects()
    {
        Game::SetInstance(&game);
        game.SetLevelScreen(&level);
        SharedEffectImages& art = SharedEffectImages::Get();
        art.common = Art("Images/Effects/Sparkle", 16, 16);
        art.glow = Art("Images/Effects/Glow", 32, 32);
        art.smiles = { Art("Images/Effects/Smile", 20, 20) };
    }
    ~SpriteEffects() override
    {
        SharedEffectImages::Get().Clear();
        Balance::GetHumanSmile() = Balance::HumanSmile {};
        game.SetLevelScreen(nullptr);
        Game::SetInstance(nullptr);
    }

    Image Art(const char* name, int32_t width, int32_t height)
    {
        auto texture = std::make_shared<Texture>(StringT<char>(name));
        texture->SetState(ResourceState::Loaded);
        return Image::FromBitmap(bitmaps.Add(width, height, texture));
    }

    static bool Finite(const PointF& point) { return std::isfinite(point.x) && std::isfinite(point.y); }

    Kest::Testing::TestBitmaps bitmaps;
    RandomScope random { 21 };
    Game game;
    LevelScreenBase level;
};

}

TEST_F(SpriteEffects, TheKindTableHasNineteenRows)
{
    EXPECT_EQ(ParticlesEffect::KindCount, 19);
    const ParticlesEffect::Preset& ring = ParticlesEffect::GetPreset(0);
    EXPECT_EQ(ring.count, 25);
    EXPECT_EQ(ring.speed, 75.0f);
    EXPECT_EQ(ring.speedScatter, 7.5f);
    EXPECT_EQ(ring.color, Color(250, 236, 45, 255));
    EXPECT_TRUE(ring.additive);
    EXPECT_EQ(ring.colorJitter, 30.0f);
    EXPECT_TRUE(ParticlesEffect::GetPreset(1).loopUntilAllDone);
    const ParticlesEffect::Preset& rockets = ParticlesEffect::GetPreset(6);
    EXPECT_EQ(rockets.fireworkVariant, 2);
    EXPECT_EQ(rockets.speedMid, 100.0f);
    EXPECT_EQ(rockets.speedMidUntil, 0.3f);
    EXPECT_EQ(rockets.sparkInterval, 0.03f);
    EXPECT_EQ(ParticlesEffect::GetPreset(17).fireworkVariant, 1);
    EXPECT_LT(ParticlesEffect::GetPreset(13).duration, 0.0f);
    EXPECT_TRUE(ParticlesEffect::GetPreset(13).repeat);
    EXPECT_FALSE(ParticlesEffect::GetPreset(16).additive);
    EXPECT_EQ(ParticlesEffect::GetPreset(18).alphaMid, 255.0f);
    EXPECT_EQ(ParticlesEffect::GetPreset(14).color, Color(250, 250, 100, 255));
}

TEST_F(SpriteEffects, KindZeroPutsItsSpritesEvenlyOnACircle)
{
    ConstructionSite building;
    building.SetOriginPosition(300.0f, 200.0f);
    ParticlesEffect effect(&building, false);
    effect.Build(0);
    ASSERT_EQ(effect.GetSprites().Count(), 25);
    for (int32_t i = 0; i < 25; ++i) {
        const ParticlesEffect::Sprite& sprite = effect.GetSprites()[i];
        EXPECT_NEAR(sprite.angle, i * 14.4f, 10.0f) << i;
        const float whole = std::trunc(sprite.angle) * 3.14159265f / 180.0f;
        EXPECT_NEAR(sprite.direction.x, std::cos(whole), 1e-5f) << i;
        EXPECT_EQ(sprite.startPosition, (PointF { 300.0f, 200.0f })) << i;
        EXPECT_NEAR(sprite.color.r, 250, 30);
    }
}

TEST_F(SpriteEffects, KindThreeRingsTheBuildingByItsSmallerSize)
{
    ConstructionSite building;
    building.SetSizeValues(80.0f, 60.0f);
    ParticlesEffect effect(&building, false);
    effect.Build(3);
    ASSERT_EQ(effect.GetSprites().Count(), 70);
    for (const ParticlesEffect::Sprite& sprite : effect.GetSprites())
        EXPECT_NEAR(std::hypot(sprite.startPosition.x, sprite.startPosition.y), 30.0f, 1e-3f);
}

TEST_F(SpriteEffects, SmilesRiseOneAfterAnotherFromTheBalance)
{
    LevelEntity person;
    person.SetOriginPosition(100.0f, 200.0f);
    ParticlesEffect effect(&person, false);
    effect.SetSize(40.0f, 40.0f);

    struct Case { int32_t frequency; float spacing; };
    const Case cases[] = { { 10, 0.5f }, { 20, 0.25f } };
    for (const Case& c : cases) {
        Balance::GetHumanSmile().frequency = c.frequency;
        effect.Build(4);
        ASSERT_EQ(effect.GetSprites().Count(), c.frequency);
        EXPECT_EQ(effect.GetDuration(), 5.0f);
        for (int32_t i = 0; i < c.frequency; ++i) {
            const ParticlesEffect::Sprite& sprite = effect.GetSprites()[i];
            EXPECT_NEAR(sprite.time, -c.spacing * i, 1e-5f) << i;
            EXPECT_NEAR(sprite.startPosition.x, 132.0f, 10.0f) << i; // 100 + 40 / 2 + 12
            EXPECT_EQ(sprite.startPosition.y, 203.0f) << i;
            EXPECT_GE(sprite.angle, 80.0f);
            EXPECT_LE(sprite.angle, 100.0f);
        }
    }
    Balance::GetHumanSmile() = Balance::HumanSmile {};

    // The first rises at once; the waiting ones follow the person.
    effect.Build(4);
    person.SetOriginPosition(150.0f, 250.0f);
    effect.UpdateEffect(0.1f);
    EXPECT_LT(effect.GetSprites()[0].position.y, 203.0f);
    EXPECT_EQ(effect.GetSprites()[1].startPosition.y, 253.0f);
    EXPECT_NEAR(effect.GetSprites()[1].startPosition.x, 182.0f, 10.0f);
    effect.Build(5);
    EXPECT_EQ(effect.GetDuration(), 7.0f);
}

TEST_F(SpriteEffects, EffectsWithoutEndRepeatTheirSprites)
{
    for (int32_t kind : { 13, 18 }) {
        ParticlesEffect effect(nullptr, false);
        effect.Build(kind);
        for (int frame = 0; frame < 1000; ++frame)
            effect.UpdateEffect(0.05f);
        EXPECT_TRUE(effect.IsBuilt()) << kind;
        int running = 0;
        for (const ParticlesEffect::Sprite& sprite : effect.GetSprites()) {
            EXPECT_LT(sprite.time, sprite.life * 1.01f) << kind;
            running += sprite.time > 0.0f;
        }
        EXPECT_EQ(running, effect.GetSprites().Count()) << kind;
    }
}

TEST_F(SpriteEffects, SpritesFadeOverTheLastFifteenPercentOfTheirLife)
{
    struct Case { int32_t kind; float age; float opacity; };
    const Case cases[] = {
        { 12, 1.0f, 255.0f },   // t = 0.5, the curve itself
        { 12, 1.85f, 127.5f },  // t = 0.925: half the curve
        { 2, 0.25f, 205.0f },   // 255 -> 155, halfway
        { 2, 0.4625f, 81.25f }, // t = 0.925: half of 162.5
    };
    for (const Case& c : cases) {
        ParticlesEffect effect(nullptr, false);
        effect.Build(c.kind);
        effect.UpdateEffect(c.age);
        EXPECT_NEAR(effect.GetSprites()[0].opacity, c.opacity, 0.05f) << c.kind << " " << c.age;
    }
}

TEST_F(SpriteEffects, AdditiveSpritesAreOpaqueAndCarryTheirOpacityInTheChannels)
{
    ParticlesEffect effect(nullptr, false);
    effect.Build(12);
    effect.UpdateEffect(1.85f);
    RecordingCanvas recording;
    effect.Draw(recording.GetCanvas());
    const std::vector<const CanvasCall*> quads = recording.OfKind(CanvasCall::Kind::Quad);
    ASSERT_EQ(quads.size(), 150u);
    for (const CanvasCall* quad : quads) {
        EXPECT_EQ(quad->texture, "Images/Effects/Glow");
        EXPECT_EQ(quad->color, Color(124, 117, 22, 255)); // gold x 127 / 255
        EXPECT_NE(quad->blend, NormalBlend);
    }
    EXPECT_EQ(recording.GetCanvas().GetStateDepth(), 0);

    // Without additive blending the opacity is the alpha.
    ParticlesEffect smiles(nullptr, false);
    smiles.Build(4);
    smiles.UpdateEffect(0.5f);
    RecordingCanvas plain;
    smiles.Draw(plain.GetCanvas());
    const std::vector<const CanvasCall*> smileQuads = plain.OfKind(CanvasCall::Kind::Quad);
    ASSERT_EQ(smileQuads.size(), 1u);
    EXPECT_EQ(smileQuads[0]->color, Color(255, 255, 255, 255));
    EXPECT_EQ(smileQuads[0]->blend, NormalBlend);
    EXPECT_EQ(smileQuads[0]->texture, "Images/Effects/Smile");
}

TEST_F(SpriteEffects, AKindOutsideTheTableBuildsNothing)
{
    for (int32_t kind : { -1, 19, 100 }) {
        ParticlesEffect effect(nullptr, false);
        effect.Build(0);
        effect.Build(kind);
        EXPECT_TRUE(effect.GetSprites().IsEmpty()) << kind;
        effect.UpdateEffect(0.1f);
        RecordingCanvas recording;
        effect.Draw(recording.GetCanvas());
        EXPECT_TRUE(recording.OfKind(CanvasCall::Kind::Quad).empty()) << kind;
    }
}

TEST_F(SpriteEffects, SwirlingSpritesAtTheOriginStayFinite)
{
    ParticlesEffect effect(nullptr, false);
    effect.Build(10); // swirl 50, every sprite starting at (0, 0)
    for (int frame = 0; frame < 10; ++frame)
        effect.UpdateEffect(0.05f);
    for (const ParticlesEffect::Sprite& sprite : effect.GetSprites())
        EXPECT_TRUE(Finite(sprite.position));
}

TEST_F(SpriteEffects, FireworksLaunchOnceAfterTheirPauseAndLeaveSparks)
{
    Kest::Testing::RecordingAudioInstaller installer;
    auto app = std::make_unique<GameAppBase>();
    Kest::Testing::RecordingAudio* audio = Kest::Testing::RecordingAudio::OfApplication();
    ASSERT_NE(audio, nullptr);
    SoundManager sounds;
    audio->Clear(); // the volumes the manager sets
    Sound launch { "launch", 1, 1.0f, true };
    SharedEffectImages::Get().launchSound = &launch;
    SharedEffectImages::Get().soundPlayer = &sounds.GetMainPlayer();

    ParticlesEffect effect(nullptr, false);
    effect.Build(6);
    EXPECT_TRUE(effect.IsPaused());
    EXPECT_FLOAT_EQ(effect.GetElapsed(), -0.1f);
    effect.UpdateEffect(0.05f);
    EXPECT_TRUE(effect.IsPaused());
    EXPECT_TRUE(audio->Lines().empty());
    effect.UpdateEffect(0.06f);
    EXPECT_FALSE(effect.IsPaused());
    EXPECT_EQ(effect.GetElapsed(), 0.0f);
    for (int frame = 0; frame < 20; ++frame)
        effect.UpdateEffect(0.02f);
    EXPECT_EQ(audio->Lines(), std::vector<std::string> { "play launch#1" });
    EXPECT_FALSE(effect.GetSparks().IsEmpty());
    for (const ParticlesEffect::Spark& spark : effect.GetSparks()) {
        EXPECT_GE(spark.opacity, 0.0f);
        EXPECT_LE(spark.opacity, 255.0f);
    }

    SharedEffectImages::Get().launchSound = nullptr;
    SharedEffectImages::Get().soundPlayer = nullptr;
    app.reset();
    ComponentContainer<Object>::Instance().Clear();
}

TEST_F(SpriteEffects, KindOneEndsRelaunchesAndRemovesItself)
{
    FrameRunner runner;
    EndRecorder ends;
    DestructionWatch watch;
    auto* effect = new ParticlesEffect(nullptr, true);
    TokenPtr<WidgetListener> subscription = effect->AddListener(&watch);
    effect->SetListener(&ends);
    runner.GetManager().AddChild(effect);
    EXPECT_TRUE(level.HasEffect(effect)); // attaching joins the level's effect list

    effect->Build(1);
    effect->SetRelaunch(1, 2.0f);
    // Runs past its duration until every sprite is done, then pauses before its relaunch.
    int frames = 0;
    while (!effect->IsPaused() && frames < 100) {
        level.UpdateEffects(0.1f);
        ++frames;
    }
    ASSERT_TRUE(effect->IsPaused());
    EXPECT_GE(frames, 11);
    EXPECT_LE(effect->GetElapsed(), -1.0f);
    EXPECT_GE(effect->GetElapsed(), -2.0f);
    EXPECT_EQ(effect->GetRelaunchCount(), 0);
    EXPECT_TRUE(ends.ended.empty());

    frames = 0;
    while (ends.ended.empty() && frames < 100) {
        level.UpdateEffects(0.1f);
        ++frames;
    }
    ASSERT_EQ(ends.ended.size(), 1u);
    EXPECT_FALSE(effect->IsBuilt());
    EXPECT_EQ(effect->GetParent(), nullptr);
    EXPECT_FALSE(level.HasEffect(effect));
    runner.RunFrame();
    EXPECT_TRUE(watch.destroyed);
}

TEST_F(SpriteEffects, OverlaysKeepTheirLevelPlaceThroughZoom)
{
    level.SetZoom(2.0f);
    OverlayParticlesEffect overlay(nullptr, false);
    overlay.SetLevelPosition({ 10.0f, 20.0f });
    overlay.Update(0.0f);
    EXPECT_EQ(overlay.GetX(), 20.0f);
    EXPECT_EQ(overlay.GetY(), 40.0f);

    // Zoom compensation shifts the drawing by position x zoom - position.
    ParticlesEffect effect(nullptr, false);
    effect.Build(12);
    effect.UpdateEffect(1.0f);
    RecordingCanvas straight;
    effect.Draw(straight.GetCanvas());
    effect.SetPosition(10.0f, 20.0f);
    effect.EnableZoomCompensation();
    RecordingCanvas shifted;
    shifted.GetCanvas().Translate(10.0f, 20.0f); // where the parent puts the widget
    effect.Draw(shifted.GetCanvas());
    const CanvasCall* before = straight.OfKind(CanvasCall::Kind::Quad).at(0);
    const CanvasCall* after = shifted.OfKind(CanvasCall::Kind::Quad).at(0);
    EXPECT_NEAR(after->corners[0].x - before->corners[0].x, 20.0f, 1e-3f);
    EXPECT_NEAR(after->corners[0].y - before->corners[0].y, 40.0f, 1e-3f);
}
