#include "engine/core/CrashContext.h"
#include "engine/core/ErrorReportKey.h"
#include "testsupport/CrashContextRecorder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace Kest;
using Kest::Testing::CrashContextEntry;
using Kest::Testing::CrashContextRecorder;
using Lines = std::vector<std::string>;

TEST(CrashContext, EveryNotificationReachesTheListenersWithItsArguments)
{
    CrashContext context;
    CrashContextRecorder recorder(context);
    context.NotifyContextPair("LevelScreenName", "IslandScreen");
    context.NotifyContextInt("IsMobile", 0);
    context.NotifyContextFloat("AppContentScale", 1.5f);
    context.SetUserId("5f1a");
    context.SetSession("s-77");
    context.Log("[Assets]: pack %s failed %d times", "island_03", 3);
    context.LogText("100% done");
    const ErrorReportKey& key = GetErrorReportKey(ErrorReportKeyId::ProductsPack);
    context.ReportError(key, "Product pack parsing failed", { { "pack", "p1" }, { "line", "12" } });

    EXPECT_EQ(recorder.Lines(), (Lines {
        "attached",
        "pair LevelScreenName=IslandScreen",
        "int IsMobile=0",
        "float AppContentScale=1.5",
        "user 5f1a",
        "session s-77",
        "log [Assets]: pack island_03 failed 3 times",
        "log 100% done",
        "error " + std::string(key.name.c_str()) + "#" + std::to_string(key.code)
            + " Product pack parsing failed {line=12, pack=p1}",
    }));
    const std::vector<CrashContextEntry> pairs = recorder.Entries(CrashContextEntry::Kind::ContextPair);
    ASSERT_EQ(pairs.size(), 1u);
    EXPECT_EQ(pairs[0].key, "LevelScreenName");
    EXPECT_EQ(pairs[0].text, "IslandScreen");
    const std::vector<CrashContextEntry> errors = recorder.Entries(CrashContextEntry::Kind::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].errorKey, &key) << "listeners may tell report kinds apart by the key object";
    EXPECT_EQ(errors[0].params.size(), 2u);
}

TEST(CrashContext, ALateListenerHearsOnlyTheUserIdAndSession)
{
    CrashContext context;
    context.NotifyContextPair("Location", "global_map");
    context.SetUserId("u1");
    context.SetSession("s1");
    context.Log("before");
    CrashContextRecorder recorder(context);
    EXPECT_EQ(recorder.Lines(), (Lines { "attached", "user u1", "session s1" }));
}

TEST(CrashContext, WithoutListenersEverythingSucceedsAndTheIdsAreKept)
{
    CrashContext context;
    context.SetUserId("u2");
    context.SetSession("s2");
    context.NotifyContextPair("Window", "Shop");
    context.Log("%d", 1);
    context.ReportError(GetErrorReportKey(ErrorReportKeyId::Widgets), "no widget");
    EXPECT_EQ(context.GetUserId(), "u2");
    EXPECT_EQ(context.GetSession(), "s2");
    context.AddListener(nullptr);
    context.RemoveListener(nullptr);
}

TEST(CrashContext, ADestroyedOrRemovedListenerHearsNoMore)
{
    CrashContext context;
    CrashContextRecorder staying(context);
    auto leaving = std::make_unique<CrashContextRecorder>(context);
    CrashContextRecorder removed(context);
    context.RemoveListener(&removed);
    EXPECT_EQ(removed.GetContext(), nullptr);
    leaving.reset();
    context.NotifyContextPair("Window", "Bank");
    EXPECT_EQ(staying.Lines(), (Lines { "attached", "pair Window=Bank" }));
    EXPECT_EQ(removed.Lines(), (Lines { "attached", "detached" }));
}

TEST(CrashContext, TheProcessHasOneRegistry)
{
    EXPECT_EQ(&CrashContext::Instance(), &CrashContext::Instance());
    CrashContextRecorder recorder; // attaches to the process's registry
    EXPECT_EQ(recorder.GetContext(), &CrashContext::Instance());
    CrashContext::Instance().NotifyContextPair("BuildingName", "Sawmill");
    EXPECT_EQ(recorder.Lines().back(), "pair BuildingName=Sawmill");
}

TEST(CrashContext, AnyThreadMayNotify)
{
    CrashContext context;
    CrashContextRecorder recorder(context);
    constexpr int Threads = 4;
    constexpr int PerThread = 200;
    std::vector<std::thread> threads;
    for (int t = 0; t < Threads; ++t) {
        threads.emplace_back([&context, t] {
            for (int i = 0; i < PerThread; ++i)
                context.NotifyContextInt("Thread", t);
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(recorder.Entries(CrashContextEntry::Kind::ContextInt).size(), size_t(Threads * PerThread));
}
