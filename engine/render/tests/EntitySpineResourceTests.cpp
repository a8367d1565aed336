// Entity spine resources over the typed manager: candidate names, set-up
// callbacks around loading, the null resource and destruction while loading.
#include "engine/core/MainThread.h"
#include "engine/render/EntitySpineLoader.h"
#include "engine/render/SpineAnimator.h"
#include "engine/render/SpineSkeleton.h"
#include "engine/resources/SpineAsset.h"
#include "engine/resources/SpineLoader.h"
#include "engine/resources/SubTexture.h"
#include "engine/resources/T3ResourceManager.h"
#include "engine/resources/Texture.h"
#include "engine/time/Timer.h"
#include "testsupport/MountedFolder.h"
#include "testsupport/TempDir.h"
#include "testsupport/media/RecordingCanvas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Kest;

namespace {

class EntitySpineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetMainThread();
        Timer::SetClockSource(&m_now);
        const std::string hero = Kest::Testing::TempDir::ReadFile((
            Kest::Testing::TestDataDir() / ".." / ".." / ".." / "resources" / "tests" / "data" / "Spine" / "Hero.json").lexically_normal());
        ASSERT_FALSE(hero.empty());
        m_dir.WriteFile("Spine/Hero.json", hero);
        m_dir.WriteFile("Spine/Broken.json", "{ [");
        m_folder = std::make_unique<Kest::Testing::MountedFolder>(m_dir.Path().string());
        T3ResourceManager::Instance().RegisterLoader(SpineAsset::StaticMetainfo(),
                                                     std::make_unique<SpineLoader>(nullptr));
    }

    void TearDown() override
    {
        T3ResourceManager::Instance().ForgetAll();
        T3ResourceManager::Instance().ClearMissingCache();
        m_folder.reset();
        Timer::SetClockSource(nullptr);
    }

    // Lets the typed manager finish what it loads.
    void Pump()
    {
        for (int i = 0; i < 20; ++i)
            T3ResourceManager::Instance().Update();
    }

    uint32_t m_now { 1000 };
    Kest::Testing::TempDir m_dir;
    std::unique_ptr<Kest::Testing::MountedFolder> m_folder;
};

// Binds every attachment to a loaded sub-texture, so drawing reaches the canvas.
void BindEverything(SpineAsset& asset, SpineSkeleton&, SpineAnimator&)
{
    for (const auto& reference : asset.GetTextureReferences()) {
        auto texture = std::make_shared<Texture>(reference->imagePath);
        texture->SetState(ResourceState::Loaded);
        auto subTexture = std::make_shared<SubTexture>();
        subTexture->SetTexture(texture, { 0, 0, 4, 4 }, false);
        subTexture->SetState(ResourceState::Loaded);
        asset.BindTextureReference(*reference, subTexture);
    }
}

}

TEST_F(EntitySpineTest, NoNamesGiveTheNullResource)
{
    EntitySpineResourcePtr resource = EntitySpineLoader::Create({});
    int calls = 0;
    EntitySpineLoader::WhenReady(resource, [&](SpineAsset&, SpineSkeleton&, SpineAnimator&) { ++calls; });
    EXPECT_FALSE(EntitySpineLoader::Update(resource));
    EXPECT_FALSE(EntitySpineLoader::IsActive(resource));
    EXPECT_FALSE(EntitySpineLoader::IsLoaded(resource));
    EXPECT_FALSE(resource->GetAsset());
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(EntitySpineLoader::Update(EntitySpineResourcePtr()));
}

TEST_F(EntitySpineTest, NamesAreTriedInOrderAndSetUpsRunAroundLoading)
{
    EntitySpineResourcePtr resource = EntitySpineLoader::Create({ "Missing", "Hero" });
    EXPECT_TRUE(resource->IsActive());
    EXPECT_FALSE(resource->IsLoaded());
    std::vector<std::string> log;
    resource->WhenReady([&](SpineAsset& asset, SpineSkeleton& skeleton, SpineAnimator&) {
        log.push_back(std::string("before ") + asset.GetName().c_str());
        EXPECT_EQ(skeleton.GetAsset().get(), &asset);
    });
    Pump();
    ASSERT_TRUE(resource->IsLoaded());
    EXPECT_EQ(log, (std::vector<std::string> { "before Hero" }));
    EXPECT_STREQ(resource->GetAsset()->GetName().c_str(), "Hero");

    // Queued after loading: runs at the next update. One that queues another
    // (no deadlock) leaves it for the update after.
    resource->WhenReady([&](SpineAsset&, SpineSkeleton&, SpineAnimator&) {
        log.push_back("after");
        resource->WhenReady([&](SpineAsset&, SpineSkeleton&, SpineAnimator&) { log.push_back("nested"); });
    });
    EXPECT_EQ(log.size(), 1u);
    EXPECT_TRUE(resource->Update());
    EXPECT_EQ(log, (std::vector<std::string> { "before Hero", "after" }));
    EXPECT_TRUE(resource->Update());
    EXPECT_EQ(log, (std::vector<std::string> { "before Hero", "after", "nested" }));
}

TEST_F(EntitySpineTest, WhenEveryCandidateFailsTheResourceIsDead)
{
    EntitySpineResourcePtr missing = EntitySpineLoader::Create({ "Missing", "Gone" });
    EXPECT_FALSE(missing->IsActive());
    int calls = 0;
    missing->WhenReady([&](SpineAsset&, SpineSkeleton&, SpineAnimator&) { ++calls; });

    EntitySpineResourcePtr broken = EntitySpineLoader::Load("Broken");
    EXPECT_TRUE(broken->IsActive());
    broken->WhenReady([&](SpineAsset&, SpineSkeleton&, SpineAnimator&) { ++calls; });
    Pump();
    EXPECT_FALSE(broken->IsActive());
    EXPECT_FALSE(broken->GetAsset());
    EXPECT_FALSE(broken->Update());
    EXPECT_EQ(calls, 0);
}

TEST_F(EntitySpineTest, DestroyedWhileLoadingLeavesTheCallbacksHarmless)
{
    int calls = 0;
    {
        EntitySpineResourcePtr resource = EntitySpineLoader::Load("Hero");
        resource->WhenReady([&](SpineAsset&, SpineSkeleton&, SpineAnimator&) { ++calls; });
    }
    Pump();
    EXPECT_EQ(calls, 0);
}

TEST_F(EntitySpineTest, OnlyWhilePlayingHidesAFinishedAnimation)
{
    EntitySpineResourcePtr resource = EntitySpineLoader::Load("Hero");
    EntitySpineLoader::WhenReady(resource, std::vector<SpineSetupCallback> {
        BindEverything,
        [](SpineAsset&, SpineSkeleton&, SpineAnimator& animator) { animator.PlayAnimation("jump", false); },
    });
    Pump();
    ASSERT_TRUE(resource->IsLoaded());
    Kest::Testing::RecordingCanvas recording(200, 200);
    resource->Update();
    EntitySpineLoader::Draw(resource, recording.GetCanvas(), 100, 100, 0xFFFFFFFFu, true);
    EXPECT_FALSE(recording.Calls().empty());
    recording.Clear();
    m_now += 1000;
    resource->Update();
    EntitySpineLoader::Draw(resource, recording.GetCanvas(), 100, 100, 0xFFFFFFFFu, true);
    EXPECT_TRUE(recording.Calls().empty());
    EntitySpineLoader::Draw(resource, recording.GetCanvas(), 100, 100, 0xFFFFFFFFu, false);
    EXPECT_FALSE(recording.Calls().empty());
}
