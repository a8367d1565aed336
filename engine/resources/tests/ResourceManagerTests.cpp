#include "engine/resources/Bitmap.h"
#include "engine/core/ForegroundLoop.h"
#include "engine/resources/ResourceBase.h"
#include "engine/resources/ResourceManager.h"
#include "engine/resources/tests/ApplicationResources.h"
#include "engine/resources/tests/ResourceTestFiles.h"
#include "engine/core/MainThread.h"
#include "engine/resources/Music.h"
#include "engine/resources/Sound.h"
#include "testsupport/LogRecorder.h"
#include "testsupport/ManualClock.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>

using namespace Kest;
using Kest::Testing::ApplicationResources;
using Kest::Testing::LogRecorder;
using Kest::Testing::MakeImage;
using Kest::Testing::TempDir;

namespace {

// A lazy resource that counts how often its data is released.
class CountingResource : public ResourceBase {
public:
    explicit CountingResource(const char* name, int* unloads) : ResourceBase(name), m_unloads(unloads) {}
    void Unload() override { ++*m_unloads; }

private:
    int* m_unloads;
};

class ResourceManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetMainThread();
        ASSERT_TRUE(MakeImage(m_dir, "Data/Images/button.png", "-size 8x4 xc:red", "PNG32:"));
        ASSERT_TRUE(MakeImage(m_dir, "Data/Images/photo.jpg", "-size 6x2 xc:red"));
        m_dir.WriteFile("Data/Images/packed.dds", "not really a texture");
        LogRecorder quiet;
        m_manager = std::make_unique<ResourceManager>(nullptr);
        m_manager->MountDirectory((m_dir / "Data").c_str(), 1.0f, 1);
    }

    TempDir m_dir;
    std::unique_ptr<ResourceManager> m_manager;
};

}

TEST_F(ResourceManagerTest, SameNameAndGroupIsOneBitmapCountedTwice)
{
    Bitmap* first = m_manager->GetTexture("Images/button", "Menu", false, 1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetWidth(), 8);
    EXPECT_EQ(first->GetHeight(), 4);
    EXPECT_EQ(first->GetFormat(), PixelFormat::ABGR8888);
    EXPECT_TRUE(first->IsValid());
    EXPECT_EQ(first->GetName(), "Images/button");
    EXPECT_EQ(first->GetGroup(), "Menu");
    EXPECT_EQ(first->GetOwner(), m_manager.get());
    EXPECT_EQ(m_manager->GetTexture("Images/button", "Menu", false, 1), first);
    EXPECT_EQ(m_manager->GetLoadedCount(), 2);
    Bitmap* other = m_manager->GetTexture("Images/button", "Shop", false, 1);
    EXPECT_NE(other, first);
    EXPECT_EQ(m_manager->GetCachedCount(), 2);

    m_manager->DeleteGroup("Menu");
    EXPECT_EQ(m_manager->FindResource("Images/button", "Menu", nullptr, false), nullptr);
    EXPECT_EQ(m_manager->FindResource("Images/button", "Shop", nullptr, false), other);
}

TEST_F(ResourceManagerTest, UngroupedImagesBelongToTheCaller)
{
    std::unique_ptr<Bitmap> first(m_manager->GetTexture("Images/photo", ResourceManager::UngroupedName, false, 1));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetOwner(), m_manager.get());
    std::unique_ptr<Bitmap> second(m_manager->GetTexture("Images/photo", ResourceManager::UngroupedName, false, 1));
    EXPECT_NE(second.get(), first.get());
    EXPECT_EQ(m_manager->GetCachedCount(), 0);
    m_manager->DeleteGroup(ResourceManager::UngroupedName);
    m_manager->DeleteResource(first.get()); // not cached: left alone
    EXPECT_EQ(first->GetName(), "Images/photo");
}

TEST_F(ResourceManagerTest, LazyNeedsAProbedImageImmediateFallsBackToCompressed)
{
    LogRecorder log;
    EXPECT_EQ(m_manager->GetTexture("Images/packed", "", false, 1), nullptr);
    EXPECT_EQ(m_manager->GetTexture("Images/nothing", "", false, 1), nullptr);
    EXPECT_TRUE(log.Lines().empty());

    // The compressed file exists but does not read: the loader's failure, unless quiet.
    EXPECT_EQ(m_manager->GetTexture("Images/packed", "", true, 0), nullptr);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(m_manager->GetTexture("Images/packed", "", false, 0), nullptr);
    EXPECT_TRUE(log.Contains("error: Failed loading texture image: "));

    // Not found at all: written even when quiet.
    log.Clear();
    EXPECT_EQ(m_manager->GetTexture("Images/nothing", "", true, 0), nullptr);
    EXPECT_TRUE(log.Contains("[ResMgr]: error: 'Images/nothing': Image file not found.\n"));
}

TEST_F(ResourceManagerTest, ImmediateImageIsCreatedWithItsProbe)
{
    Bitmap* bitmap = m_manager->GetTexture("Images/photo", "", false, 0);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->GetLazy(), 0);
    EXPECT_EQ(bitmap->GetWidth(), 6);
    EXPECT_EQ(bitmap->GetFormat(), PixelFormat::BGR888);
    EXPECT_EQ(m_manager->GetTexture("Images/photo", "", false, 0), bitmap);
}

TEST_F(ResourceManagerTest, ImagesIndexAnswersTheProbe)
{
    TempDir other;
    ASSERT_TRUE(MakeImage(other, "Pack/Images/icon.png", "-size 4x4 xc:red", "PNG32:"));
    other.WriteFile("Pack/imageindex",
                    Kest::Testing::ImageIndexBytes({ { "Images/icon.png", { 40, 30, 1.0f, PixelFormat::A8 } } }));
    {
        LogRecorder quiet;
        m_manager->MountDirectory((other / "Pack").c_str(), 2.0f, 1);
    }
    ImageInfo info;
    ASSERT_TRUE(m_manager->ProbeImage("Images/icon", info));
    EXPECT_EQ(info.width, 40); // from the index, not the file
    EXPECT_EQ(info.scale, 2.0f);
    ASSERT_TRUE(m_manager->ProbeImage("Images/button", info));
    EXPECT_EQ(info.width, 8);
    EXPECT_EQ(info.scale, 1.0f);
}

TEST_F(ResourceManagerTest, FindResourceMatchesTypeExactlyOrByKind)
{
    Bitmap* bitmap = m_manager->GetTexture("Images/button", "", false, 1);
    EXPECT_EQ(m_manager->FindResource("Images/button", "", ResourceBase::StaticMetainfo(), false), bitmap);
    EXPECT_EQ(m_manager->FindResource("Images/button", "", ResourceBase::StaticMetainfo(), true), nullptr);
    EXPECT_EQ(m_manager->FindResource("Images/button", "", Bitmap::StaticMetainfo(), true), bitmap);
    EXPECT_EQ(m_manager->FindResource("Images/button", "x", nullptr, false), nullptr);
    EXPECT_EQ(m_manager->FindResource("", "", nullptr, false), nullptr);
}

TEST_F(ResourceManagerTest, SoundsKeepTheLargestPlaybackCountAndFirstVolume)
{
    Sound* sound = m_manager->GetSound("Sounds/click", 2, 0.5f, 1);
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(m_manager->GetSound("Sounds/click", 5, 1.0f, 1), sound);
    EXPECT_EQ(sound->GetInstanceLimit(), 5);
    m_manager->GetSound("Sounds/click", 3, 1.0f, 1);
    EXPECT_EQ(sound->GetInstanceLimit(), 5);
    EXPECT_EQ(sound->GetVolume(), 0.5f);
    Music* music = m_manager->GetMusic("Music/theme");
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(m_manager->GetMusic("Music/theme"), music);
    EXPECT_EQ(music->GetLazy(), 1);
    EXPECT_EQ(m_manager->GetLoadedCount(), 5);
}

TEST_F(ResourceManagerTest, CollectionUnloadsOnlyUntouchedLazyResourcesOncePerSecond)
{
    Kest::Testing::ManualClock clock(100000);
    int drawnUnloads = 0;
    int idleUnloads = 0;
    int keptUnloads = 0;
    auto* drawn = new CountingResource("drawn", &drawnUnloads);
    auto* idle = new CountingResource("idle", &idleUnloads);
    auto* kept = new CountingResource("kept", &keptUnloads);
    kept->SetLazy(0);
    m_manager->AddResource(drawn, "g");
    m_manager->AddResource(idle, "g");
    m_manager->AddResource(kept, "g");
    drawn->Touch();
    idle->Touch();
    m_manager->CollectUnused(); // everything was touched in this epoch
    EXPECT_EQ(idleUnloads, 0);

    clock.Advance(500);
    drawn->Touch();
    m_manager->CollectUnused(); // too early: no pass
    EXPECT_EQ(idleUnloads, 0);

    for (int frame = 0; frame < 3; ++frame) {
        clock.Advance(1001);
        drawn->Touch();
        m_manager->CollectUnused();
    }
    EXPECT_EQ(drawnUnloads, 0);
    EXPECT_EQ(idleUnloads, 1);
    EXPECT_EQ(idle->GetLastUseEpoch(), ResourceBase::UnloadedEpoch);
    EXPECT_EQ(keptUnloads, 0);

    m_manager->UnloadLazyResources();
    EXPECT_EQ(drawnUnloads, 1);
    EXPECT_EQ(idleUnloads, 2);
    EXPECT_EQ(keptUnloads, 0);
}

TEST_F(ResourceManagerTest, DeleteResourceRemovesOnlyThatEntry)
{
    int unloads = 0;
    auto* first = new CountingResource("same", &unloads);
    auto* second = new CountingResource("same", &unloads);
    m_manager->AddResource(first);
    m_manager->AddResource(second);
    EXPECT_EQ(m_manager->FindResource("same", "", nullptr, false), first);
    m_manager->DeleteResource(first);
    EXPECT_EQ(m_manager->FindResource("same", "", nullptr, false), second);
    EXPECT_EQ(m_manager->GetCachedCount(), 1);
}

TEST(ResourceManagerExit, EveryGetIsRefusedOnceExitIsRequested)
{
    TempDir dir;
    ASSERT_TRUE(MakeImage(dir, "Data/a.png", "-size 2x2 xc:red", "PNG32:"));
    LogRecorder quiet;
    ApplicationResources app;
    ResourceManager* manager = app.manager.get();
    manager->MountDirectory((dir / "Data").c_str(), 1.0f, 1);
    ASSERT_NE(manager->GetTexture("a", "", false, 1), nullptr);
    ASSERT_NE(manager->GetSound("s", 1, 1.0f, 1), nullptr);
    const int32_t loaded = manager->GetLoadedCount();
    app.host.exitRequested = true;
    EXPECT_EQ(manager->GetTexture("a", "", false, 1), nullptr);
    EXPECT_EQ(manager->GetSound("s", 1, 1.0f, 1), nullptr);
    EXPECT_EQ(manager->GetMusic("m"), nullptr);
    EXPECT_EQ(manager->GetAnimation("x", "", 1), nullptr);
    EXPECT_EQ(manager->GetLoadedCount(), loaded);
}

TEST(ResourceManagerQueue, ImmediateImageFromAWorkerQueuesOneTaskThatFindsItsBitmapById)
{
    TempDir dir;
    ASSERT_TRUE(MakeImage(dir, "Data/a.png", "-size 2x2 xc:red", "PNG32:"));
    ASSERT_TRUE(MakeImage(dir, "Data/b.png", "-size 2x2 xc:red", "PNG32:"));
    LogRecorder quiet;
    ApplicationResources app;
    ResourceManager* manager = app.manager.get();
    manager->MountDirectory((dir / "Data").c_str(), 1.0f, 1);
    ForegroundLoop* loop = &app.host.loop;
    const size_t before = loop->GetPendingCount();

    Bitmap* a = nullptr;
    Bitmap* b = nullptr;
    Bitmap* again = nullptr;
    std::thread worker([&] {
        a = manager->GetTexture("a", "Preload", false, 0);
        b = manager->GetTexture("b", "Preload", false, 0);
        again = manager->GetTexture("a", "Preload", false, 0);
    });
    worker.join();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(again, a);
    EXPECT_EQ(loop->GetPendingCount(), before + 2); // one task per new bitmap

    // The bitmap goes before its task runs: the task simply does not find it.
    const uint32_t goneId = a->GetId();
    manager->DeleteResource(a);
    EXPECT_FALSE(Bitmap::IsAlive(goneId));
    loop->RunFor(0);
    EXPECT_EQ(loop->GetPendingCount(), 0u);
    EXPECT_TRUE(Bitmap::IsAlive(b->GetId()));
}

TEST_F(ResourceManagerTest, CompressedOnlyImageLoadsWhenImmediate)
{
    TempDir other;
    ASSERT_TRUE(MakeImage(other, "More/Images/gpu.dds", "-size 4x4 xc:red -define dds:compression=dxt1 -define dds:mipmaps=1"));
    {
        LogRecorder quiet;
        m_manager->MountDirectory((other / "More").c_str(), 1.0f, 1);
    }
    EXPECT_EQ(m_manager->GetTexture("Images/gpu", "", false, 1), nullptr);
    LogRecorder log;
    Bitmap* bitmap = m_manager->GetTexture("Images/gpu", "", false, 0);
    ASSERT_NE(bitmap, nullptr) << (log.Lines().empty() ? "" : log.Lines()[0]);
    EXPECT_TRUE(bitmap->IsValid());
    EXPECT_EQ(bitmap->GetWidth(), 0); // no header information for compressed files
    EXPECT_EQ(m_manager->GetTexture("Images/gpu", "", false, 0), bitmap);
}
