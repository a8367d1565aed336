// 3D creatures: resources of a settings record loaded from MDL and ANIM files
// that the Python script writes, the provider switching animations by name,
// its pending changes, events and attached models.
#include "engine/core/MainThread.h"
#include "engine/json/JsonValue.h"
#include "engine/render/AttachedModel3D.h"
#include "engine/render/SkeletalAnimationDrawer.h"
#include "engine/resources/Model.h"
#include "engine/resources/ModelLoader.h"
#include "engine/resources/SkeletalAnimation.h"
#include "engine/resources/Skeleton.h"
#include "engine/resources/SkeletonAnimator.h"
#include "engine/resources/T3ResourceManager.h"
#include "engine/resources/Texture.h"
#include "engine/resources/TextureLoader.h"
#include "game/app/Game.h"
#include "game/level/CreatureSettings.h"
#include "game/level/LevelScreenBase.h"
#include "game/world/AttachedPrefab.h"
#include "game/world/CreatureResources3d.h"
#include "game/world/CreatureSkeletalAnimationProvider.h"
#include "game/world/Model3DTransformProvider.h"
#include "testsupport/LogRecorder.h"
#include "testsupport/MountedFolder.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Kest;

namespace {

// Fox: two bones (Root, L_Hand), walk and run share it; Cat: one bone. Walk
// has 11 frames at 10 per second with events at frames 2 and 7; the hat
// waves its one bone.
const char* const kFiles = R"({
  "Fox.mdl": { "kind": "mdl", "V": 3, "T": 1, "B": 2, "W": 1, "chunks": [
      { "id": 4, "positions": [[0, 0, 0], [1, 0, 0], [0, 1, 0]] }, { "id": 8, "triangles": [0, 1, 2] },
      { "id": 6, "indices": [0, 1, 1] }, { "id": 7, "weights": [1, 1, 1] },
      { "id": 9, "bones": [ { "name": "Root" }, { "name": "L_Hand", "parent": 0, "translation": [2, 0, 0] } ] } ] },
  "Cat.mdl": { "kind": "mdl", "V": 0, "T": 0, "B": 1, "W": 0, "chunks": [ { "id": 9, "bones": [ { "name": "Root" } ] } ] },
  "Hat.mdl": { "kind": "mdl", "V": 0, "T": 0, "B": 1, "W": 0, "chunks": [ { "id": 9, "bones": [ { "name": "Brim" } ] } ] },
  "Walk.anim": { "kind": "anim", "fps": 10, "N": 2, "chunks": [
      { "id": 1, "tracks": [
          { "name": "Root", "keys": [ {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {} ] },
          { "name": "L_Hand", "keys": [ { "translation": [2, 0, 0] }, { "translation": [2, 0, 0] },
              { "translation": [2, 0, 0] }, { "translation": [2, 0, 0] }, { "translation": [2, 0, 0] },
              { "translation": [2, 0, 0] }, { "translation": [2, 0, 0] }, { "translation": [2, 0, 0] },
              { "translation": [2, 0, 0] }, { "translation": [2, 0, 0] }, { "translation": [2, 0, 0] } ] } ] },
      { "id": 2, "events": [ { "name": "StepLeft", "frame": 2 }, { "name": "StepRight", "frame": 7 } ] } ] },
  "Run.anim": { "kind": "anim", "fps": 10, "N": 1, "chunks": [
      { "id": 1, "tracks": [ { "name": "Root", "keys": [ {}, {}, {}, {}, {} ] } ] } ] },
  "Wave.anim": { "kind": "anim", "fps": 10, "N": 1, "chunks": [
      { "id": 1, "tracks": [ { "name": "Brim", "keys": [ { "translation": [0, 0, 0] }, { "translation": [0, 10, 0] },
                                                           { "translation": [0, 20, 0] } ] } ] } ] }
})";

const char* const kSettings = R"({
  "type": "Fox", "mdl": "Fox", "texture": "FoxSkin", "scale": 2,
  "animations": [
    { "name": "walk", "anim": "Walk", "objects": [ { "mdl": "Hat", "joint": "Hand", "offset": "0 1 0", "anim": "Wave" } ],
      "prefabs": [ { "prefab": "Lantern", "joint": "Root" } ] },
    { "name": "run", "anim": "Run", "loop": false },
    { "name": "sit", "anim": "Run", "mdl": "Cat" }
  ] })";

class FakeTransform : public Model3DTransformProvider {
public:
    explicit FakeTransform(float* visibility) : m_visibility(visibility) {}
    StringT<char> GetEntityName() const override { return "fox-1"; }
    void GetScreenPosition(float out[3]) const override { out[0] = out[1] = out[2] = 0; }
    void GetPosition(float out[3]) const override
    {
        out[0] = 10;
        out[1] = 20;
        out[2] = 0;
    }
    float GetScale() const override { return 1.5f; }
    float GetVisibility() const override { return *m_visibility; }
    Matrix4 GetRotation() const override { return Matrix4(); }

private:
    float* m_visibility;
};

struct EventLog : AnimationEventsListener {
    void OnAnimationEvent(CreatureAnimationProvider&, const CreatureAnimationEvent& event) override
    {
        names.push_back(event.name.c_str() + std::string("@") + std::to_string(event.frame));
    }
    std::vector<std::string> names;
};

class CreatureProviderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetMainThread();
        const std::string script = (Kest::Testing::TestDataDir() / ".." / ".." / ".." / ".." / "engine" / "resources"
                                    / "tests" / "data" / "skeletal_files.py").lexically_normal().string();
        m_dir.WriteFile("description.json", kFiles);
        ASSERT_EQ(Kest::Testing::RunCommand("python3 '" + script + "' '" + (m_dir.Path() / "description.json").string()
                                            + "' '" + m_dir.Path().string() + "'"),
                  0);
        ASSERT_EQ(Kest::Testing::RunCommand("convert -size 4x4 xc:red '" + (m_dir.Path() / "FoxSkin.png").string() + "'"),
                  0);
        m_folder = std::make_unique<Kest::Testing::MountedFolder>(m_dir.Path().string());
        auto& manager = T3ResourceManager::Instance();
        manager.RegisterLoader(Model::StaticMetainfo(), std::make_unique<ModelLoader>());
        manager.RegisterLoader(SkeletalAnimation::StaticMetainfo(), std::make_unique<SkeletalAnimationLoader>());
        manager.RegisterLoader(Texture::StaticMetainfo(), std::make_unique<TextureLoader>());
        ASSERT_TRUE(CreatureSettings::Read(m_settings, Json::Value::Parse(kSettings)));
        m_game.SetLevelScreen(&m_level);
        Game::SetInstance(&m_game);
        m_level.CreateGrid(1, 1);
    }

    void TearDown() override
    {
        Game::SetInstance(nullptr);
        T3ResourceManager::Instance().ForgetAll();
        T3ResourceManager::Instance().ClearMissingCache();
        m_folder.reset();
    }

    std::unique_ptr<CreatureSkeletalAnimationProvider> MakeProvider(CreatureResources3d& resources)
    {
        return std::make_unique<CreatureSkeletalAnimationProvider>(std::make_unique<FakeTransform>(&m_visibility),
                                                                   &resources, &m_settings);
    }

    Kest::Testing::TempDir m_dir;
    std::unique_ptr<Kest::Testing::MountedFolder> m_folder;
    CreatureSettings m_settings;
    Game m_game;
    LevelScreenBase m_level;
    float m_visibility { 1.0f };
};

}

TEST_F(CreatureProviderTest, ResourcesLoadPerAnimationAndAreReadOnlyWhenReady)
{
    CreatureResources3d resources(&m_settings);
    EXPECT_EQ(resources.GetState(), CreatureResources3d::NotLoaded);
    EXPECT_FALSE(resources.GetModel("walk"));
    resources.Load();
    EXPECT_EQ(resources.GetState(), CreatureResources3d::Loading);
    EXPECT_FALSE(resources.GetModel("walk"));
    resources.Update();
    ASSERT_EQ(resources.GetState(), CreatureResources3d::Ready);
    EXPECT_EQ(resources.GetModel("walk"), resources.GetModel("run"));
    EXPECT_NE(resources.GetModel("walk"), resources.GetModel("sit"));
    EXPECT_TRUE(resources.GetTexture("walk"));
    EXPECT_EQ(resources.GetAnimation("walk")->GetFrameCount(), 11);

    Kest::Testing::LogRecorder log;
    EXPECT_FALSE(resources.GetAnimation(""));
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_FALSE(resources.GetModel("fly"));
    EXPECT_TRUE(log.Contains("[CreatureResources3d]: error: Creature model for animation 'fly' not found for Fox."));
    EXPECT_FALSE(resources.GetAnimation("fly"));
    EXPECT_TRUE(log.Contains("[Resources]: error: Creature animation `fly` not found for `Fox`."));
    EXPECT_FALSE(resources.GetTexture("fly"));
    EXPECT_TRUE(log.Contains("[Resources]: error: Creature texture 'fly' not found for Fox."));
}

TEST_F(CreatureProviderTest, SwitchesByNameAndKeepsOneSkeletonForOneModelAndTexture)
{
    CreatureResources3d resources(&m_settings);
    resources.Load();
    resources.Update();
    auto provider = MakeProvider(resources);
    EXPECT_STREQ(provider->GetEntityName().c_str(), "fox-1");
    EXPECT_TRUE(provider->HasAnimation("run"));
    EXPECT_FALSE(provider->HasAnimation("fly"));
    EXPECT_FLOAT_EQ(provider->GetAnimationDuration("walk"), 1.0f);

    provider->RequestAnimation("walk");
    provider->Update(0.05f, 0.0f);
    ASSERT_TRUE(provider->GetSkeleton());
    EXPECT_FALSE(provider->IsChangePending());
    EXPECT_EQ(provider->GetDrawer(), provider->GetSkeletalDrawer());
    Skeleton* walking = provider->GetSkeleton();
    EXPECT_TRUE(provider->IsLooping());
    EXPECT_EQ(provider->GetAttachedObjects().size(), 2u);   // the hat and the lantern
    EXPECT_EQ(provider->GetSkeletalDrawer()->GetAttachedObjects().size(), 1u);   // prefabs draw themselves

    provider->RequestAnimation("run");
    provider->Update(0.1f, 0.05f);
    EXPECT_EQ(provider->GetSkeleton(), walking);
    EXPECT_FALSE(provider->IsLooping());
    EXPECT_TRUE(provider->GetAttachedObjects().empty());

    provider->RequestAnimation("fly");   // unknown: the current one stays
    provider->Update(0.15f, 0.1f);
    EXPECT_STREQ(provider->GetCurrentName().c_str(), "run");

    provider->RequestAnimation("sit");
    provider->Update(0.2f, 0.15f);
    EXPECT_NE(provider->GetSkeleton(), nullptr);
    EXPECT_EQ(provider->GetSkeleton()->GetJoints().size(), 1u);
}

TEST_F(CreatureProviderTest, RequestBeforeResourcesAreReadyIsSetUpCompletelyLater)
{
    CreatureResources3d resources(&m_settings);
    auto provider = MakeProvider(resources);
    EXPECT_EQ(provider->GetAnimationDuration("run"), 0.0f);
    provider->RequestAnimation("run");
    provider->Update(0.0f, 0.0f);
    EXPECT_FALSE(provider->GetSkeleton());
    EXPECT_TRUE(provider->IsChangePending());

    resources.Load();
    resources.Update();
    provider->Update(0.1f, 0.0f);   // builds skeleton and drawer
    ASSERT_TRUE(provider->GetSkeleton());
    EXPECT_FALSE(provider->IsLooping());   // the loop flag of "run" is in place
    provider->Update(0.2f, 0.1f);   // the change ends
    EXPECT_FALSE(provider->IsChangePending());

    CreatureResources3d later(&m_settings);
    auto walker = MakeProvider(later);
    walker->RequestAnimation("walk");
    walker->Update(0.0f, 0.0f);
    later.Load();
    later.Update();
    walker->Update(0.1f, 0.0f);
    EXPECT_EQ(walker->GetAttachedObjects().size(), 2u);   // attachments too
}

TEST_F(CreatureProviderTest, InvisibleFiguresWaitUntilTheyHaveADrawer)
{
    CreatureResources3d resources(&m_settings);
    resources.Load();
    resources.Update();
    auto provider = MakeProvider(resources);
    m_visibility = 0.0f;
    provider->RequestAnimation("walk");
    provider->Update(0.35f, 0.0f);
    EXPECT_FALSE(provider->GetSkeleton());
    EXPECT_EQ(provider->GetCurrentFrame(), -1);
    m_visibility = 1.0f;
    provider->Update(0.35f, 0.0f);
    EXPECT_EQ(provider->GetCurrentFrame(), 3);
    m_visibility = 0.0f;
    provider->Update(0.55f, 0.35f);
    EXPECT_EQ(provider->GetCurrentFrame(), 5);
}

TEST_F(CreatureProviderTest, EventsReachListenersAndFireEventsAtReportsAWindow)
{
    CreatureResources3d resources(&m_settings);
    resources.Load();
    resources.Update();
    auto provider = MakeProvider(resources);
    EventLog log;
    auto token = provider->AddListener(&log);
    provider->RequestAnimation("walk");
    provider->Update(0.1f, 0.0f);   // frames 0..1: "Start"
    EXPECT_EQ(log.names, (std::vector<std::string> { "Start@0" }));
    EXPECT_EQ(provider->GetCurrentFrame(), 1);

    log.names.clear();
    provider->FireEventsAt("walk", 0.75f);   // frames 2..7
    EXPECT_EQ(log.names, (std::vector<std::string> { "StepLeft@2", "StepRight@7" }));
    provider->FireEventsAt("walk", 0.75f);   // the last frame did not move
    EXPECT_EQ(log.names.size(), 4u);
    provider->FireEventsAt("run", 0.75f);
    EXPECT_EQ(log.names.size(), 4u);
    EXPECT_EQ(provider->GetCurrentFrame(), 1);
}

TEST_F(CreatureProviderTest, AttachedModelFollowsItsJointAndRunsItsOwnAnimation)
{
    CreatureResources3d resources(&m_settings);
    resources.Load();
    resources.Update();
    auto provider = MakeProvider(resources);
    provider->RequestAnimation("walk");
    provider->Update(0.0f, 0.0f);
    ASSERT_EQ(provider->GetAttachedObjects().size(), 2u);
    auto* hat = dynamic_cast<AttachedModel3D*>(provider->GetAttachedObjects()[0].get());
    ASSERT_TRUE(hat);
    ASSERT_TRUE(hat->GetAnimator());
    ASSERT_EQ(hat->GetSkeleton()->GetJoints().size(), 1u);
    // The hand's translation (2, 0, 0) and the offset (0, 1, 0), scaled by
    // 1.5 x 2 and moved to (10, -20, 0).
    const Matrix4& world = hat->GetDrawer()->GetWorldMatrix();
    EXPECT_FLOAT_EQ(world.At(3, 0), 10.0f + 2.0f * 3.0f);
    EXPECT_FLOAT_EQ(world.At(3, 1), -20.0f + 1.0f * 3.0f);
    // Its own clock: at 0.1 s the brim is at its second key.
    hat->SetTime(0.1f);
    provider->Update(0.05f, 0.0f);
    EXPECT_NEAR(hat->GetSkeleton()->GetJoints()[0].translation[1], 10.0f, 1e-3);
    auto* lantern = dynamic_cast<AttachedPrefab*>(provider->GetAttachedObjects()[1].get());
    ASSERT_TRUE(lantern);
    EXPECT_FLOAT_EQ(lantern->GetPosition()[1], 20.0f);
}
