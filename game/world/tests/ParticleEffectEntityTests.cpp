// The particle effect entity on a fake level screen whose clock the test moves.
#include "engine/json/JsonHelper.h"
#include "engine/json/JsonObjectCollection.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/ParticleEffectDrawable.h"
#include "engine/render/ParticleEmitterInstance.h"
#include "engine/render/tests/ParticleFiles.h"
#include "engine/resources/Bitmap.h"
#include "engine/time/Timer.h"
#include "engine/ui/WidgetDeletionManager.h"
#include "engine/ui/WidgetListener.h"
#include "game/level/LevelScreenBase.h"
#include "game/world/ParticleEffectEntity.h"
#include "testsupport/RandomScope.h"
#include "testsupport/media/RecordingCanvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

using namespace Kest;
using Kest::Testing::CanvasCall;
using Kest::Testing::ParticleFiles;
using Kest::Testing::RandomScope;
using Kest::Testing::RecordingCanvas;

namespace {

// A level that notes what is taken off it and hands destroyed entities to
// deferred deletion, as the level screens do.
class FakeLevel : public LevelScreenBase {
public:
    void RemoveEntity(LevelEntity* entity, bool destroy) override
    {
        removed.emplace_back(entity, destroy);
        LevelScreenBase::RemoveEntity(entity, destroy);
        if (destroy)
            WidgetDeletionManager::ScheduleDelete(entity);
    }

    std::vector<std::pair<LevelEntity*, bool>> removed;
};

class ArrivalRecorder : public ParticleEffectEntity::ArrivalListener {
public:
    void OnArrived(ParticleEffectEntity* entity) override { arrivals.push_back(entity); }
    std::vector<ParticleEffectEntity*> arrivals;
};

class DestructionWatch : public WidgetListener {
public:
    void OnWidgetDestroyed(Widget*) override { destroyed = true; }
    bool destroyed { false };
};

std::unique_ptr<JsonObjectCollection> NewObject()
{
    return JsonObjectCollection::Create();
}

class ParticleEntity : public ::testing::Test {
protected:
    ParticleEntity()
    {
        Timer::SetClockSource(&now);
        files.Image("fx/drop.png", "-size 8x8 xc:blue");
        files.Load("fx/island.xml", R"(<particleEffects>
  <effect name="Fountain">
    <emitters><emitter_v2 emission="10" lifetime="0.5" size="8" image="fx/drop.png"/></emitters>
  </effect>
  <effect name="Smoke">
    <emitters><emitter_v2 emission="5" lifetime="1" size="8" image="fx/drop.png"/></emitters>
  </effect>
</particleEffects>
)");
    }
    ~ParticleEntity() override
    {
        WidgetDeletionManager::FlushAll();
        Timer::SetClockSource(nullptr);
    }

    uint32_t now { 1000 };
    ParticleFiles files;
    RandomScope random { 5 };
    FakeLevel level;
};

}

TEST_F(ParticleEntity, EaseInOutCurve)
{
    struct Case { float t; float value; };
    const Case cases[] = { { 0.0f, 0.0f }, { 0.25f, 1.25f }, { 0.5f, 5.0f }, { 0.75f, 8.75f }, { 1.0f, 10.0f } };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(ParticleEffectEntity::EaseInOut(0.0f, 10.0f, c.t), c.value) << c.t;
}

TEST_F(ParticleEntity, MovesEasingInAndOutAndJumpsShortDistances)
{
    ParticleEffectEntity entity;
    EXPECT_EQ(entity.GetEntityKind(), 24);
    EXPECT_STREQ(entity.GetMetainfo()->name, "LevelEntity");
    ArrivalRecorder arrivals;
    entity.SetArrivalListener(&arrivals);
    entity.SetOriginPosition(100.0f, 100.0f);

    entity.MoveTo({ 109.0f, 100.0f }, 2.0f); // closer than 10: taken at once
    EXPECT_FALSE(entity.IsMoving());
    EXPECT_EQ(entity.GetOriginPosition(), (PointF { 109.0f, 100.0f }));
    entity.Update(0.1f);
    EXPECT_TRUE(arrivals.arrivals.empty());

    entity.MoveTo({ 109.0f, 110.0f }, 2.0f); // exactly 10 away: eased over two seconds
    EXPECT_TRUE(entity.IsMoving());
    struct Step { uint32_t at; float y; bool moving; };
    const Step steps[] = { { 2000, 105.0f, true }, { 2500, 108.75f, true }, { 3000, 110.0f, true }, { 3001, 110.0f, false } };
    for (const Step& step : steps) {
        now = step.at;
        entity.Update(0.016f);
        EXPECT_FLOAT_EQ(entity.GetOriginPosition().y, step.y) << step.at;
        EXPECT_EQ(entity.IsMoving(), step.moving) << step.at;
    }
    EXPECT_EQ(entity.GetOriginPosition().x, 109.0f);
    ASSERT_EQ(arrivals.arrivals.size(), 1u);
    EXPECT_EQ(arrivals.arrivals[0], &entity);
    now = 4000;
    entity.Update(0.016f);
    EXPECT_EQ(arrivals.arrivals.size(), 1u);
}

TEST_F(ParticleEntity, LoadsFromAPrefabAndSavesWhileEmitting)
{
    auto prefab = NewObject();
    JsonHelper(prefab.get()).SetFloat("x", 5.0f);
    JsonHelper(prefab.get()).SetFloat("y", 6.0f);
    JsonHelper(prefab.get()).SetString("fxName", "Fountain");

    // No "isEmitting" in the state: the effect is built but silent, and not saved.
    ParticleEffectEntity silent;
    auto empty = NewObject();
    EXPECT_TRUE(silent.LoadFromPrefab(*prefab, *empty));
    EXPECT_TRUE(silent.IsLoadedFromPrefab());
    EXPECT_EQ(silent.GetOriginPosition(), (PointF { 5.0f, 6.0f }));
    ASSERT_NE(silent.GetDrawable(), nullptr);
    EXPECT_EQ(silent.GetDrawable()->GetEffect(), ParticleEffect::Find("Fountain"));
    EXPECT_FALSE(silent.IsEmitting());
    EXPECT_FALSE(silent.ShouldSave());
    EXPECT_EQ(silent.GetLayer(), 1);
    // Its images went to the island group.
    EXPECT_NE(files.Manager().FindResource("fx/drop.png", "ISLAND", Bitmap::StaticMetainfo(), true), nullptr);

    ParticleEffectEntity loud;
    auto state = NewObject();
    JsonHelper(state.get()).SetFloat("x", 7.0f);
    JsonHelper(state.get()).SetBool("isEmitting", true);
    loud.LoadFromPrefab(*prefab, *state);
    EXPECT_EQ(loud.GetOriginPosition(), (PointF { 7.0f, 6.0f }));
    EXPECT_TRUE(loud.IsEmitting());
    EXPECT_TRUE(loud.ShouldSave());
    // It emits for ever: no emission time runs out.
    loud.Update(5.0f);
    EXPECT_TRUE(loud.IsEmitting());

    auto saved = NewObject();
    loud.Save(*saved);
    EXPECT_EQ(JsonHelper(saved.get()).GetFloat("x", -1.0f), 7.0f);
    EXPECT_EQ(JsonHelper(saved.get()).GetFloat("y", -1.0f), 6.0f);
    EXPECT_TRUE(JsonHelper(saved.get()).GetBool("isEmitting", false));

    // A moving entity is saved at its destination.
    loud.MoveTo({ 207.0f, 6.0f }, 3.0f);
    auto moving = NewObject();
    loud.Save(*moving);
    EXPECT_EQ(JsonHelper(moving.get()).GetFloat("x", -1.0f), 207.0f);
    loud.StopEmitting();
    EXPECT_FALSE(loud.ShouldSave());
}

TEST_F(ParticleEntity, SetEffectKeepsTheShownEffectAndIgnoresUnknownNames)
{
    ParticleEffectEntity entity;
    entity.SetEffect("Nothing");
    EXPECT_EQ(entity.GetDrawable(), nullptr);
    entity.StartEmitting(); // without a drawable nothing starts
    EXPECT_FALSE(entity.IsEmitting());

    entity.SetEffect("Fountain");
    ParticleEffectDrawable* first = entity.GetDrawable();
    ASSERT_NE(first, nullptr);
    entity.SetEmitTime(10.0f);
    entity.StartEmitting();
    entity.Update(0.2f);
    entity.SetEffect("Fountain");
    EXPECT_EQ(entity.GetDrawable(), first);
    EXPECT_TRUE(entity.IsEmitting());
    EXPECT_FALSE(static_cast<const ParticleEmitterInstance&>(*first->GetInstances()[0]).GetParticles().IsEmpty());
    entity.SetEffect("Nothing");
    EXPECT_EQ(entity.GetDrawable(), first);

    entity.SetEffect("Smoke"); // another effect: a new, stopped drawable
    EXPECT_EQ(entity.GetDrawable()->GetEffect(), ParticleEffect::Find("Smoke"));
    EXPECT_FALSE(entity.IsEmitting());
}

TEST_F(ParticleEntity, ATimedEffectStopsAndThenTakesItselfOffTheLevel)
{
    auto* entity = new ParticleEffectEntity();
    DestructionWatch watch;
    TokenPtr<WidgetListener> subscription = entity->AddListener(&watch);
    entity->SetLevel(&level);
    entity->SetEffect("Fountain");
    entity->SetEmitTime(1.0f);
    entity->StartEmitting();
    entity->SetRemoveWhenFinished(true);

    for (int i = 0; i < 4; ++i)
        entity->Update(0.25f);
    EXPECT_FALSE(entity->IsEmitting());
    EXPECT_TRUE(level.removed.empty());
    // The particles of the last moments run out; then the entity goes.
    for (int i = 0; i < 10 && level.removed.empty(); ++i)
        entity->Update(0.1f);
    ASSERT_EQ(level.removed.size(), 1u);
    EXPECT_EQ(level.removed[0].first, entity);
    EXPECT_TRUE(level.removed[0].second);
    WidgetDeletionManager::FlushAll();
    EXPECT_TRUE(watch.destroyed);
}

TEST_F(ParticleEntity, PlacesItselfOnItsSquareAndDrawsCentred)
{
    ParticleEffectEntity entity;
    entity.SetOriginPosition(25.0f, 40.0f);
    entity.SetLayer(3);
    entity.PlaceInRenderLayers();
    EXPECT_EQ(entity.GetFloatingPlacement(), nullptr); // not on a level yet

    level.SetSquareMapping(10.0f, 0.0f, 0.0f, 10.0f, 0.0f, 0.0f);
    entity.SetLevel(&level);
    entity.PlaceInRenderLayers();
    const LevelEntity::FloatingPlacement* placement = entity.GetFloatingPlacement();
    ASSERT_NE(placement, nullptr);
    EXPECT_FLOAT_EQ(placement->square.x, 2.5f);
    EXPECT_FLOAT_EQ(placement->square.y, 4.0f);
    EXPECT_EQ(placement->width, 0.0f);
    EXPECT_EQ(placement->height, 0.0f);
    EXPECT_EQ(placement->layer, 3);

    entity.SetSize(40.0f, 20.0f);
    entity.SetEffect("Fountain");
    entity.StartEmitting();
    entity.Update(0.05f);
    files.Drawable("fx/drop.png");
    RecordingCanvas recording;
    entity.DrawEntity(recording.GetCanvas());
    const std::vector<const CanvasCall*> quads = recording.OfKind(CanvasCall::Kind::Quad);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_NEAR(quads[0]->Destination().x, 16.0f, 1e-3f);
    EXPECT_NEAR(quads[0]->Destination().y, 6.0f, 1e-3f);
}
