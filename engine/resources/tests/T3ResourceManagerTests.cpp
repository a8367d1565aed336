#include "engine/resources/T3ResourceManager.h"

#include "engine/io/RootFileSystem.h"
#include "engine/io/Stream.h"
#include "engine/time/Stats.h"
#include "engine/core/MainThread.h"
#include "testsupport/LogRecorder.h"
#include "testsupport/ManualClock.h"
#include "TypedResourceFakes.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <map>
#include <string>
#include <thread>
#include <vector>

using namespace Kest;
using namespace Kest::Testing;

namespace {

const char* StateName(ResourceState state)
{
    static const char* const names[] = { "Created", "Unloaded", "Loading", "Loaded", "Failed" };
    return names[static_cast<int>(state)];
}

const Metainfo* TestType() { return TestResource::StaticMetainfo(); }

class TypedResourceManager : public ::testing::Test {
protected:
    void SetUp() override { SetMainThread(); }

    ScriptedLoader& Register(const Metainfo* type = TestType(), ScriptedLoader::Factory factory = {})
    {
        auto loader = std::make_unique<ScriptedLoader>(journal, scripts, std::move(factory));
        ScriptedLoader& result = *loader;
        manager->RegisterLoader(type, std::move(loader));
        return result;
    }

    T3ResourcePtr Get(const char* name, const Metainfo* type = TestType())
    {
        return manager->GetResource(type, name);
    }

    T3ResourcePtr Async(const char* name, const std::string& tag, const Metainfo* type = TestType())
    {
        return manager->GetResourceAsync(type, name, Loaded(tag), Failed(tag), Waiting(tag));
    }

    ResourceLoadedCallback Loaded(const std::string& tag)
    {
        return [this, tag](const T3ResourcePtr& r) {
            journal.Add("loaded " + tag + " " + Name(r->GetName()) + " " + StateName(r->GetState()));
        };
    }
    ResourceFailedCallback Failed(const std::string& tag)
    {
        return [this, tag](const Metainfo* type, const StringT<char>& name) {
            journal.Add("failed " + tag + " " + type->name + " " + Name(name));
        };
    }
    ResourceWaitingCallback Waiting(const std::string& tag)
    {
        return [this, tag](const T3ResourcePtr& r) { journal.Add("waiting " + tag + " " + Name(r->GetName())); };
    }

    // Lines of the journal that start with the prefix, in order.
    std::vector<std::string> Lines(const std::string& prefix) const
    {
        std::vector<std::string> out;
        for (const auto& line : journal.Lines())
            if (line.rfind(prefix, 0) == 0)
                out.push_back(line);
        return out;
    }

    ManualClock clock { 1000 };
    Journal journal;
    std::map<std::string, Script> scripts;
    std::unique_ptr<T3ResourceManager> manager = std::make_unique<T3ResourceManager>();
};

using Lines_t = std::vector<std::string>;

}

TEST(ResourceKey, HashesNamesWithDjb2OverSignedBytes)
{
    struct Case { const char* name; uint32_t hash; };
    const Case cases[] = {
        { "abc", 193485963u },
        { "\xC3\xA9", 5857809u }, // unsigned bytes would give 5866513
        { "", 5381u },
    };
    for (const auto& c : cases)
        EXPECT_EQ(ResourceKey(TestType(), StringT<char>(c.name)).nameHash, c.hash) << c.name;

    // Equal when both the type record and the hash agree.
    EXPECT_EQ(ResourceKey(TestType(), StringT<char>("ab")), ResourceKey(TestType(), StringT<char>("bA")));
    EXPECT_NE(ResourceKey(TestType(), StringT<char>("ab")), ResourceKey(OtherResource::StaticMetainfo(), StringT<char>("ab")));
}

TEST(T3ResourceBase, RecordsFailuresAndHandsOutSharedReferences)
{
    auto resource = std::make_shared<TestResource>();
    EXPECT_EQ(resource->GetState(), ResourceState::Created);
    EXPECT_TRUE(resource->GetName().empty());
    EXPECT_TRUE(resource->GetErrorString().empty());
    EXPECT_EQ(resource->GetMemorySize(), 0);

    resource->SetError("decoder said no");
    EXPECT_EQ(resource->GetState(), ResourceState::Failed);
    EXPECT_EQ(resource->GetErrorString(), "decoder said no");
    resource->SetErrorString("another reason");
    EXPECT_EQ(resource->GetState(), ResourceState::Failed);

    T3ResourcePtr self = resource->shared_from_this();
    EXPECT_EQ(self.get(), resource.get());

    const Metainfo* record = T3ResourceBase::StaticMetainfo();
    EXPECT_STREQ(record->name, "T3ResourceBase");
    EXPECT_EQ(record->parent, Object::StaticMetainfo());
    EXPECT_TRUE(resource->IsKindOf(record));
    EXPECT_STREQ(SubTexture::StaticMetainfo()->name, "SubTexture");
    EXPECT_EQ(SubTexture::StaticMetainfo()->parent, record);
}

TEST_F(TypedResourceManager, SynchronousGetLoadsOnceAndHandsDependenciesInRequestOrder)
{
    Register();
    scripts["panel"].requests = { { TestType(), "frame" }, { TestType(), "gone" }, { TestType(), "frame" } };
    scripts["gone"].refuse = true;

    T3ResourcePtr panel = Get("panel");
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->GetState(), ResourceState::Loaded);
    // One entry per request, a gap where none can be created, repeats kept.
    EXPECT_EQ(Lines("finish panel"), Lines_t({ "finish panel [frame,-,frame]" }));
    EXPECT_EQ(Get("frame")->GetState(), ResourceState::Loaded);

    journal.Clear();
    EXPECT_EQ(Get("panel"), panel);
    EXPECT_TRUE(journal.Lines().empty()); // found loaded: no loader, no task
}

TEST_F(TypedResourceManager, RefusesOtherThreadsAndEmptyNames)
{
    Register();
    EXPECT_FALSE(Get(""));
    EXPECT_FALSE(Async("", "a"));

    T3ResourcePtr fromWorker;
    T3ResourcePtr asyncFromWorker;
    std::thread worker([&] {
        fromWorker = Get("x");
        asyncFromWorker = Async("x", "w");
    });
    worker.join();
    EXPECT_FALSE(fromWorker);
    EXPECT_FALSE(asyncFromWorker);
    EXPECT_TRUE(journal.Lines().empty()); // not even the loader was asked
    EXPECT_EQ(manager->GetUsedCount(), 0);
}

TEST_F(TypedResourceManager, LogsAMissingLoader)
{
    LogRecorder log;
    EXPECT_FALSE(Get("x"));
    EXPECT_FALSE(Async("x", "a"));
    EXPECT_TRUE(log.Contains("[ResMgr]: error: Missing resource loader for resource type TestResource."));
    EXPECT_EQ(Lines("failed"), Lines_t({ "failed a TestResource x" }));
    EXPECT_EQ(manager->GetMissingCount(), 0); // no loader declined anything
}

TEST_F(TypedResourceManager, RemembersNamesTheLoaderDeclines)
{
    Register();
    scripts["nope"].refuse = true;

    EXPECT_FALSE(Get("nope"));
    EXPECT_FALSE(Async("nope", "a"));
    EXPECT_FALSE(Get("nope"));
    EXPECT_EQ(journal.Count("create TestResource nope"), 1);
    EXPECT_EQ(Lines("failed"), Lines_t({ "failed a TestResource nope" }));

    manager->ClearMissingCache();
    EXPECT_FALSE(Get("nope"));
    EXPECT_EQ(journal.Count("create TestResource nope"), 2);

    manager->ReleaseIdle(); // empties the cache as well
    EXPECT_FALSE(Get("nope"));
    EXPECT_EQ(journal.Count("create TestResource nope"), 3);
}

TEST_F(TypedResourceManager, NamesWithTheSameHashShareOneResource)
{
    Register();
    T3ResourcePtr first = Get("ab");
    EXPECT_EQ(Get("bA"), first);
    EXPECT_EQ(first->GetName(), "ab");
    EXPECT_EQ(journal.Count("create TestResource bA"), 0);
}

TEST_F(TypedResourceManager, TriesResolverNamesFirst)
{
    Register();
    scripts["hd/tree"].refuse = true;
    manager->AddNameResolver(std::make_unique<TableResolver>(std::map<std::string, std::string> { { "tree", "hd/tree" } }, &journal, "first"));
    manager->AddNameResolver(std::make_unique<TableResolver>(
        std::map<std::string, std::string> { { "tree", "winter/tree" }, { "rock", "winter/rock" } }, &journal, "second"));

    // The first resolver's name is declined, the second's yields: the requested name is never tried.
    T3ResourcePtr tree = Get("tree");
    ASSERT_TRUE(tree);
    EXPECT_EQ(tree->GetName(), "winter/tree");
    EXPECT_EQ(Lines("create"), Lines_t({ "create TestResource hd/tree", "create TestResource winter/tree" }));

    // An empty answer is skipped; without any alternative the requested name is used.
    journal.Clear();
    EXPECT_EQ(Get("bush")->GetName(), "bush");
    EXPECT_EQ(Lines("resolve"), Lines_t({ "resolve first bush", "resolve second bush" }));

    std::vector<std::string> offered;
    const bool accepted = manager->ForEachCandidateName(TestType(), "rock", [&](const StringT<char>& name) {
        offered.push_back(Name(name));
        return false;
    });
    EXPECT_FALSE(accepted);
    EXPECT_EQ(offered, Lines_t({ "winter/rock", "rock" }));
    EXPECT_TRUE(manager->ForEachCandidateName(TestType(), "rock", [](const StringT<char>& name) { return name == "winter/rock"; }));
}

TEST_F(TypedResourceManager, RemovesResolversByAddressAndReplacesLoaders)
{
    auto first = std::make_unique<TableResolver>(std::map<std::string, std::string> { { "a", "first" } });
    auto second = std::make_unique<TableResolver>(std::map<std::string, std::string> { { "a", "second" } });
    const IResourceNameResolver* firstAddress = first.get();
    manager->AddNameResolver(std::move(first));
    manager->AddNameResolver(std::move(second));
    TableResolver stranger({});
    manager->RemoveNameResolver(&stranger);
    manager->RemoveNameResolver(firstAddress);
    std::vector<std::string> offered;
    manager->ForEachCandidateName(TestType(), "a", [&](const StringT<char>& name) {
        offered.push_back(Name(name));
        return false;
    });
    EXPECT_EQ(offered, Lines_t({ "second", "a" }));

    bool oldDestroyed = false;
    Register().destroyed = &oldDestroyed;
    Register();
    EXPECT_TRUE(oldDestroyed);

    bool typelessDestroyed = false;
    auto typeless = std::make_unique<ScriptedLoader>(journal, scripts);
    typeless->destroyed = &typelessDestroyed;
    manager->RegisterLoader(nullptr, std::move(typeless));
    EXPECT_TRUE(typelessDestroyed);
}

TEST_F(TypedResourceManager, AsynchronousRequestsShareOneTaskAndAnswerInRequestOrder)
{
    Register();
    T3ResourcePtr first = Async("hut", "first");
    T3ResourcePtr second = Async("hut", "second");
    ASSERT_TRUE(first);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->GetState(), ResourceState::Loading);
    EXPECT_EQ(journal.Count("task hut"), 1);
    EXPECT_TRUE(Lines("loaded").empty());

    manager->Update(); // no thread: the loading runs here, then the finish
    EXPECT_EQ(first->GetState(), ResourceState::Loaded);
    EXPECT_EQ(Lines("loaded"), Lines_t({ "loaded first hut Loaded", "loaded second hut Loaded" }));
    EXPECT_EQ(manager->GetPendingLoadCount(), 0);

    // Already loaded: answered at once.
    Async("hut", "third");
    EXPECT_EQ(Lines("loaded").back(), "loaded third hut Loaded");
}

TEST_F(TypedResourceManager, FailedResourcesAnswerAtOnceWithoutRetrying)
{
    Register();
    scripts["broken"].loadOk = false;
    Async("broken", "first");
    manager->Update();
    EXPECT_EQ(Lines("loaded"), Lines_t({ "loaded first broken Failed" }));

    T3ResourcePtr again = Async("broken", "second");
    EXPECT_EQ(again->GetState(), ResourceState::Failed);
    EXPECT_EQ(again->GetErrorString(), "load failed");
    EXPECT_EQ(Lines("loaded").back(), "loaded second broken Failed");
    EXPECT_EQ(Get("broken"), again);
    EXPECT_EQ(journal.Count("task broken"), 1);
    EXPECT_TRUE(Lines("failed").empty()); // onFailed is only for names that cannot be created
}

TEST_F(TypedResourceManager, EndsLoadsThatResolveFilesDecides)
{
    Register();
    scripts["bad"].resolveOk = false;
    scripts["ready"].loadedInResolve = true;
    scripts["taskless"].makeNoTask = true;

    Async("bad", "a");
    Async("ready", "a");
    Async("taskless", "a");
    EXPECT_EQ(Lines("loaded"), Lines_t({ "loaded a bad Failed", "loaded a ready Loaded", "loaded a taskless Failed" }));
    EXPECT_EQ(journal.Count("load ready"), 0);
    EXPECT_EQ(manager->GetThread().GetQueuedCount(), 0);

    EXPECT_EQ(Get("bad")->GetErrorString(), "resolve failed");
    scripts["sync-bad"].resolveOk = false;
    EXPECT_EQ(Get("sync-bad")->GetState(), ResourceState::Failed);
}

TEST_F(TypedResourceManager, SynchronousLoadsDoNotWaitForMissingFiles)
{
    Register();
    scripts["remote"].missingFiles = { "Images/remote.png" };
    T3ResourcePtr remote = Get("remote");
    EXPECT_EQ(remote->GetState(), ResourceState::Failed);
    EXPECT_EQ(remote->GetErrorString(), "Failed loading resource synchronously. Required files are missing.");
    EXPECT_EQ(journal.Count("load remote"), 0);
}

namespace {

// A file system whose files may be listed before they are present.
class DownloadableFileSystem : public FileSystem {
public:
    bool Download() override
    {
        ++downloads;
        if (!canDownload)
            return FileSystem::Download();
        return true;
    }
    bool ListFiles(std::vector<StringT<char>>& out) override
    {
        for (const auto& [path, status] : files)
            out.emplace_back(path.c_str());
        return true;
    }
    FileStatus GetFileStatus(const StringT<char>& path) override
    {
        auto it = files.find(Name(path));
        return it == files.end() ? FileStatus::Missing : it->second;
    }
    std::unique_ptr<Stream> OpenFile(const StringT<char>& path) override { return nullptr; }

    std::map<std::string, FileStatus> files;
    bool canDownload { true };
    int downloads { 0 };
};

}

TEST_F(TypedResourceManager, AsynchronousLoadsFailWhenMissingFilesCannotBeDownloaded)
{
    DownloadableFileSystem fixed;
    fixed.canDownload = false;
    fixed.files["Images/fixed.png"] = FileStatus::NeedsDownload;
    RootFileSystem root;
    root.Mount(&fixed, 1.0f);
    Register();
    scripts["nowhere"].missingFiles = { "Images/nowhere.png", "Images/other.png" };
    scripts["fixed"].missingFiles = { "Images/fixed.png" };

    struct Case { const char* name; const char* error; };
    const Case cases[] = {
        { "nowhere", "Images/nowhere.png: Resource files not found." },
        { "fixed", "Images/fixed.png: File system mount download failed." },
    };
    for (const auto& c : cases) {
        T3ResourcePtr resource = Async(c.name, "a");
        EXPECT_EQ(resource->GetState(), ResourceState::Failed) << c.name;
        EXPECT_EQ(resource->GetErrorString(), c.error);
        EXPECT_EQ(Lines("loaded").back(), std::string("loaded a ") + c.name + " Failed");
    }
    EXPECT_EQ(fixed.GetLastError(), "FileSystem is not downloadable.");
    EXPECT_EQ(manager->GetDownloadWaitCount(), 0);
    EXPECT_EQ(manager->GetPendingLoadCount(), 0);
}

TEST_F(TypedResourceManager, LoadsWaitForADownloadAndGoOnWhenItIsDone)
{
    DownloadableFileSystem pack;
    pack.files["Images/far.png"] = FileStatus::NeedsDownload;
    RootFileSystem root;
    root.Mount(&pack, 1.0f);
    Register();
    scripts["far"].missingFiles = { "Images/far.png" };

    T3ResourcePtr far = Async("far", "first");
    EXPECT_EQ(far->GetState(), ResourceState::Loading);
    EXPECT_EQ(Lines("waiting"), Lines_t({ "waiting first far" }));
    Async("far", "second");
    EXPECT_EQ(Lines("waiting"), Lines_t({ "waiting first far", "waiting second far" }));
    EXPECT_EQ(pack.downloads, 1);

    manager->Update();
    EXPECT_EQ(journal.Count("load far"), 0); // still downloading
    // A synchronous request does not wait for the download.
    EXPECT_EQ(Get("far")->GetState(), ResourceState::Loading);

    pack.files["Images/far.png"] = FileStatus::Present;
    manager->Update(); // hands the task to the loading queue
    manager->Update(); // loads and finishes it
    EXPECT_EQ(far->GetState(), ResourceState::Loaded);
    EXPECT_EQ(Lines("loaded"), Lines_t({ "loaded first far Loaded", "loaded second far Loaded" }));
    EXPECT_EQ(manager->GetDownloadWaitCount(), 0);
}

TEST_F(TypedResourceManager, UnmountingFailsTheLoadsWaitingForIt)
{
    DownloadableFileSystem pack;
    pack.files["Images/a.png"] = FileStatus::NeedsDownload;
    pack.files["Images/b.png"] = FileStatus::NeedsDownload;
    RootFileSystem root;
    root.Mount(&pack, 1.0f);
    Register();
    scripts["a"].missingFiles = { "Images/a.png" };
    scripts["b"].missingFiles = { "Images/b.png" };
    T3ResourcePtr a = Async("a", "x");
    T3ResourcePtr b = Async("b", "x");

    DownloadableFileSystem stranger;
    manager->OnFileSystemUnmounted(&stranger);
    EXPECT_EQ(manager->GetDownloadWaitCount(), 1);

    manager->OnFileSystemUnmounted(&pack);
    EXPECT_EQ(Lines("loaded"), Lines_t({ "loaded x a Failed", "loaded x b Failed" }));
    EXPECT_EQ(a->GetErrorString(), "File system containing resource files was unmounted.");
    EXPECT_EQ(manager->GetDownloadWaitCount(), 0);
    EXPECT_EQ(manager->GetPendingLoadCount(), 0);
}

TEST_F(TypedResourceManager, DependenciesAreAskedOnceAndMatchedByTypeAndName)
{
    Register();
    Register(OtherResource::StaticMetainfo(), [] { return std::make_shared<OtherResource>(); });
    scripts["house"].requests = {
        { TestType(), "roof" },
        { OtherResource::StaticMetainfo(), "roof" }, // same name, other type: a request of its own
        { TestType(), "roof" },                      // duplicate: dropped
        { TestType(), "ghost" },                     // cannot be created
    };
    scripts["ghost"].refuse = true;

    T3ResourcePtr house = Async("house", "a");
    manager->Update(); // house loads, asks; roof and the other roof start; ghost fails at once
    EXPECT_EQ(journal.Count("create TestResource roof"), 1);
    EXPECT_EQ(journal.Count("create OtherResource roof"), 1);
    EXPECT_EQ(house->GetState(), ResourceState::Loading); // waits for the roofs

    manager->Update(); // the roofs load and finish, answering house
    manager->Update(); // house finishes
    EXPECT_EQ(house->GetState(), ResourceState::Loaded);
    // Asynchronously each obtained dependency is there once, in completion order; the ghost is absent.
    EXPECT_EQ(Lines("finish house"), Lines_t({ "finish house [roof,roof]" }));
    EXPECT_EQ(Lines("loaded"), Lines_t({ "loaded a house Loaded" }));
}

TEST_F(TypedResourceManager, AWrapperWaitingForDependenciesDoesNotBlockOthers)
{
    Register();
    scripts["big"].requests = { { TestType(), "part" } };
    Async("big", "a");
    manager->Update(); // big waits for part, which was just queued for loading
    Async("small", "a");
    manager->Update(); // part and small load; part answers big; small finishes while big waits
    const auto finishes = Lines("finish");
    ASSERT_GE(finishes.size(), 2u);
    EXPECT_EQ(finishes[0], "finish part []");
    EXPECT_EQ(finishes[1], "finish small []");
    manager->Update();
    EXPECT_EQ(Lines("finish").back(), "finish big [part]");
}

TEST_F(TypedResourceManager, TwoRequestsForOneObjectAreHandedOverOnceAndCountedTwice)
{
    Register();
    manager->AddNameResolver(std::make_unique<TableResolver>(std::map<std::string, std::string> { { "alias", "real" } }));
    scripts["user"].requests = { { TestType(), "real" }, { TestType(), "alias" } };
    T3ResourcePtr user = Async("user", "a");
    manager->Update();
    manager->Update();
    manager->Update();
    EXPECT_EQ(user->GetState(), ResourceState::Loaded);
    EXPECT_EQ(Lines("finish user"), Lines_t({ "finish user [real]" }));
    EXPECT_EQ(manager->GetThread().GetQueuedCount(), 0);
    EXPECT_EQ(user.use_count(), 2); // ours and the used map: the finished wrapper is gone
}

TEST_F(TypedResourceManager, DispatchesQueuedRequestsWithinTenMillisecondsAFrame)
{
    ScriptedLoader& loader = Register();
    scripts["atlas"].requests = { { TestType(), "p1" }, { TestType(), "p2" }, { TestType(), "p3" }, { TestType(), "p4" } };
    Async("atlas", "a");
    loader.duringCreate = [this] { clock.Advance(5); };

    manager->Update(); // tested after each request: 5 ms, 10 ms (not more than 10), then 15 ms stops
    EXPECT_EQ(Lines("create"), Lines_t({ "create TestResource atlas", "create TestResource p1", "create TestResource p2",
                                         "create TestResource p3" }));
    EXPECT_EQ(manager->GetRequestQueueCount(), 1);

    manager->Update();
    EXPECT_EQ(manager->GetRequestQueueCount(), 0);
    manager->Update();
    manager->Update();
    EXPECT_EQ(Lines("finish atlas"), Lines_t({ "finish atlas [p1,p2,p3,p4]" }));
}

TEST_F(TypedResourceManager, ASynchronousGetFinishesAPendingLoadAndItsDependenciesAtOnce)
{
    Register();
    scripts["scene"].requests = { { TestType(), "prop" }, { TestType(), "light" } };
    T3ResourcePtr scene = Async("scene", "a");
    EXPECT_EQ(scene->GetState(), ResourceState::Loading);

    // Without a running thread the wait runs the queued load here.
    EXPECT_EQ(Get("scene"), scene);
    EXPECT_EQ(scene->GetState(), ResourceState::Loaded);
    EXPECT_EQ(Lines("loaded"), Lines_t({ "loaded a scene Loaded" }));
    EXPECT_EQ(manager->GetRequestQueueCount(), 0); // taken out of the queue, not dispatched again
    const auto finish = Lines("finish scene");
    ASSERT_EQ(finish.size(), 1u);
    EXPECT_TRUE(finish[0] == "finish scene [prop,light]" || finish[0] == "finish scene [light,prop]") << finish[0];

    journal.Clear();
    manager->Update();
    manager->Update();
    EXPECT_EQ(journal.Count("create TestResource prop"), 0);
    EXPECT_EQ(journal.Count("task prop"), 0);
    EXPECT_EQ(manager->GetThread().GetQueuedCount(), 0);
}

TEST_F(TypedResourceManager, ScanSpreadsTheCheckOverTenSeconds)
{
    Register();
    manager->ScanForIdle(); // empty: only remembers the time
    std::vector<T3ResourcePtr> held;
    for (const char* name : { "r0", "r1", "r2", "r3", "r4" })
        held.push_back(Get(name));
    held.clear(); // the manager holds them alone now

    struct Step { int64_t advanceMs; int gcRefsChecked; int used; };
    const Step steps[] = {
        { 0, 0, 5 },    // no time: nothing
        { 1000, 0, 5 }, // 5 x 1000 / 10000 = 0: the interval is counted again next time
        { 1000, 1, 4 }, // remainder 5000 + 5 x 2000 = 15000: one entry
        { 2000, 1, 3 }, // 5000 + 4 x 2000 = 13000: one
        { 60000, 3, 0 } // the interval is capped at 10 s: all that remain
    };
    for (const auto& step : steps) {
        clock.Advance(step.advanceMs);
        manager->ScanForIdle();
        EXPECT_EQ(Stats::GcRefsChecked.Get(), step.gcRefsChecked) << step.advanceMs;
        EXPECT_EQ(manager->GetUsedCount(), step.used) << step.advanceMs;
        EXPECT_EQ(manager->GetIdleCount(), 5 - step.used) << step.advanceMs;
    }
}

TEST_F(TypedResourceManager, ScanPassesOverResourcesHeldElsewhere)
{
    Register();
    manager->ScanForIdle();
    T3ResourcePtr kept = Get("kept");
    Get("dropped");
    T3ResourcePtr loading = Async("loading", "a"); // its pending load holds it too
    loading.reset();

    clock.Advance(20000);
    manager->ScanForIdle();
    EXPECT_EQ(manager->GetIdleCount(), 1);
    manager->ReleaseIdleFor(5);
    EXPECT_EQ(manager->GetReleasedCount(), 1);
    EXPECT_EQ(kept->GetState(), ResourceState::Loaded);

    // A released resource comes back as the same object and is loaded again.
    T3ResourcePtr dropped = Get("dropped");
    EXPECT_EQ(static_cast<TestResource&>(*dropped).unloads, 1);
    EXPECT_EQ(dropped->GetState(), ResourceState::Loaded);
    EXPECT_EQ(journal.Count("create TestResource dropped"), 1);
    EXPECT_EQ(journal.Count("load dropped"), 2);
    EXPECT_EQ(manager->GetReleasedCount(), 0);
}

TEST_F(TypedResourceManager, ReleasesIdleResourcesWithinItsBudget)
{
    // Each unload takes 3 ms.
    Register(TestType(), [this] {
        auto resource = std::make_shared<TestResource>();
        resource->onUnload = [this] { clock.Advance(3); };
        return resource;
    });
    for (const char* name : { "a", "b", "c", "d", "e" })
        Get(name);
    manager->ScanForIdle();
    clock.Advance(10000);
    manager->ScanForIdle();
    ASSERT_EQ(manager->GetIdleCount(), 5);

    struct Step { int64_t budgetMs; int idleAfter; };
    const Step steps[] = {
        { 5, 3 }, // 3 ms, then 6 ms > 5: two
        { 3, 1 }, // 3 ms is not more than 3: another, then 6 ms stops
        { 0, 0 }, // at least one, even without a budget
    };
    for (const auto& step : steps) {
        manager->ReleaseIdleFor(step.budgetMs);
        EXPECT_EQ(manager->GetIdleCount(), step.idleAfter) << step.budgetMs;
        EXPECT_EQ(manager->GetReleasedCount(), 5 - step.idleAfter) << step.budgetMs;
    }
}

TEST_F(TypedResourceManager, ReleaseIdleParksEverythingOnlyTheManagerHolds)
{
    Register();
    scripts["nope"].refuse = true;
    T3ResourcePtr kept = Get("kept");
    Get("free");
    Get("nope");
    manager->ReleaseIdle();
    EXPECT_EQ(manager->GetUsedCount(), 1);
    EXPECT_EQ(manager->GetIdleCount(), 0);
    EXPECT_EQ(manager->GetReleasedCount(), 1);
    EXPECT_EQ(manager->GetMissingCount(), 0);
    EXPECT_EQ(static_cast<TestResource&>(*kept).unloads, 0);

    manager->PurgeReleased();
    EXPECT_EQ(manager->GetReleasedCount(), 0);
    Get("free");
    EXPECT_EQ(journal.Count("create TestResource free"), 2); // the purged object is gone
}

TEST_F(TypedResourceManager, UnloadsSubTexturesExceptTheKeptOnesAndReloadsThem)
{
    Register(TestSubTexture::StaticMetainfo(), [] { return std::make_shared<TestSubTexture>(); });
    Register();
    T3ResourcePtr keep = Get("keep", TestSubTexture::StaticMetainfo());
    T3ResourcePtr drop = Get("drop", TestSubTexture::StaticMetainfo());
    T3ResourcePtr plain = Get("plain");

    manager->UnloadSubTexturesExcept({ ResourceKey(TestSubTexture::StaticMetainfo(), StringT<char>("keep")) });
    EXPECT_EQ(keep->GetState(), ResourceState::Loaded);
    EXPECT_EQ(drop->GetState(), ResourceState::Unloaded);
    EXPECT_EQ(plain->GetState(), ResourceState::Loaded);
    EXPECT_EQ(manager->GetUsedCount(), 3);
    EXPECT_EQ(manager->GetReleasedCount(), 1);

    manager->ReloadUnloadedResources();
    EXPECT_EQ(drop->GetState(), ResourceState::Loaded);
    EXPECT_EQ(journal.Count("load drop"), 2);
    EXPECT_EQ(journal.Count("load keep"), 1);

    manager->UnloadSubTextures();
    EXPECT_EQ(keep->GetState(), ResourceState::Unloaded);
    EXPECT_EQ(drop->GetState(), ResourceState::Unloaded);
    EXPECT_EQ(plain->GetState(), ResourceState::Loaded);
}

TEST_F(TypedResourceManager, ForgetAllDropsEverythingIncludingWaitingCallbacks)
{
    Register();
    T3ResourcePtr old = Get("old");
    T3ResourcePtr pending = Async("pending", "a");
    manager->ForgetAll();
    EXPECT_EQ(manager->GetUsedCount(), 0);
    EXPECT_EQ(manager->GetPendingLoadCount(), 0);

    manager->Update();
    EXPECT_EQ(pending->GetState(), ResourceState::Loaded); // the load still ends
    EXPECT_TRUE(Lines("loaded").empty());                 // but nobody is told
    EXPECT_NE(Get("old"), old);                           // a new object for the old name
}

TEST_F(TypedResourceManager, ShutdownForgetsResourcesAndLoadersButKeepsResolvers)
{
    LogRecorder log;
    Register();
    scripts["nope"].refuse = true;
    manager->AddNameResolver(std::make_unique<TableResolver>(std::map<std::string, std::string> { { "a", "b" } }));
    manager->StartThread();
    EXPECT_TRUE(manager->IsThreadStarted());
    Get("b");
    Get("nope");

    manager->Shutdown();
    EXPECT_FALSE(manager->IsThreadStarted());
    EXPECT_FALSE(manager->GetThread().IsRunning());
    EXPECT_EQ(manager->GetUsedCount(), 0);
    EXPECT_EQ(manager->GetMissingCount(), 1);
    EXPECT_FALSE(Get("a"));
    EXPECT_TRUE(log.Contains("[ResMgr]: error: Missing resource loader for resource type TestResource."));
    int resolved = 0;
    manager->ForEachCandidateName(TestType(), "a", [&](const StringT<char>& name) { resolved += name == "b"; return false; });
    EXPECT_EQ(resolved, 1);
}

namespace {

// Runs Update until the condition holds; the resource thread works meanwhile.
template <typename Condition>
bool UpdateUntil(T3ResourceManager& manager, Condition condition)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        manager.Update();
        std::this_thread::yield();
    }
    return true;
}

}

TEST_F(TypedResourceManager, TheResourceThreadLoadsAndTheMainThreadFinishes)
{
    Register();
    scripts["castle"].requests = { { TestType(), "tower" }, { TestType(), "wall" } };
    scripts["tower"].requests = { { TestType(), "stone" } };
    manager->StartThread();
    ASSERT_TRUE(manager->IsThreadStarted());

    T3ResourcePtr castle = Async("castle", "a");
    T3ResourcePtr gate = Async("gate", "a");
    ASSERT_TRUE(UpdateUntil(*manager, [&] { return Lines("loaded").size() == 2; }));
    EXPECT_EQ(castle->GetState(), ResourceState::Loaded);
    EXPECT_EQ(gate->GetState(), ResourceState::Loaded);
    EXPECT_EQ(journal.Count("finish tower [stone]"), 1);
    const auto finish = Lines("finish castle");
    ASSERT_EQ(finish.size(), 1u);
    EXPECT_TRUE(finish[0] == "finish castle [tower,wall]" || finish[0] == "finish castle [wall,tower]") << finish[0];
    manager->Shutdown();
}

TEST_F(TypedResourceManager, ASynchronousGetWaitsForTheResourceThread)
{
    Register();
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::promise<std::thread::id> loadingThread;
    scripts["slow"].duringLoad = [&, released] {
        loadingThread.set_value(std::this_thread::get_id());
        released.wait();
    };
    scripts["slow"].requests = { { TestType(), "piece" } };
    manager->StartThread();

    T3ResourcePtr slow = Async("slow", "a");
    EXPECT_NE(loadingThread.get_future().get(), std::this_thread::get_id());
    release.set_value();
    EXPECT_EQ(Get("slow"), slow); // waits for the thread's part, then finishes here
    EXPECT_EQ(slow->GetState(), ResourceState::Loaded);
    EXPECT_EQ(Lines("loaded"), Lines_t({ "loaded a slow Loaded" }));
    EXPECT_EQ(journal.Count("finish slow [piece]"), 1);
    manager->Shutdown();
}

TEST_F(TypedResourceManager, ACallbackMayLoadSynchronouslyWhatAnotherFinishHoldsAside)
{
    Register();
    scripts["b"].requests = { { TestType(), "c" } };
    T3ResourcePtr b = Async("b", "x");
    std::string stateSeenInCallback;
    manager->GetResourceAsync(TestType(), "a", [&](const T3ResourcePtr&) {
        // b waits for c and is held aside by the finishing pass that runs this.
        stateSeenInCallback = StateName(Get("b")->GetState());
    });
    manager->Update();
    EXPECT_EQ(stateSeenInCallback, "Loaded");
    EXPECT_EQ(journal.Count("finish b [c]"), 1);
    EXPECT_EQ(Lines("loaded"), Lines_t({ "loaded x b Loaded" }));
    manager->Update();
    EXPECT_EQ(manager->GetThread().GetQueuedCount(), 0);
    EXPECT_EQ(journal.Count("finish b [c]"), 1); // finished once
}

TEST_F(TypedResourceManager, ADependencyCycleEndsSynchronousLoads)
{
    Register();
    scripts["left"].requests = { { TestType(), "right" } };
    scripts["right"].requests = { { TestType(), "left" } };
    T3ResourcePtr left = Get("left");
    EXPECT_EQ(left->GetState(), ResourceState::Loaded);
    // The inner request for "left" got it as it was, still being loaded.
    EXPECT_EQ(Lines("finish"), Lines_t({ "finish right [left]", "finish left [right]" }));
    EXPECT_EQ(journal.Count("load left"), 1);
}
