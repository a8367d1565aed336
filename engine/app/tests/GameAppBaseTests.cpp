#include "engine/app/GameAppBase.h"

#include "engine/core/EventBus.h"
#include "engine/core/EventListener.h"
#include "engine/core/FrameMemoryAllocator.h"
#include "engine/core/Random.h"
#include "engine/core/ForegroundLoop.h"
#include "engine/core/MainThread.h"
#include "engine/graphics/ImageData.h"
#include "engine/io/AppFiles.h"
#include "engine/io/MemoryStream.h"
#include "engine/io/ProtectedFile.h"
#include "engine/io/Stream.h"
#include "engine/render/RenderServices.h"
#include "engine/time/Timer.h"
#include "engine/ui/Widget.h"
#include "engine/ui/tests/RecordingWidget.h"
#include "engine/ui/tests/WidgetHostChecks.h"
#include "testsupport/ManualClock.h"
#include "testsupport/MountedFolder.h"
#include "testsupport/TempDir.h"

#include "GameAppBaseFakes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

using namespace Kest;
using namespace Kest::Testing;

namespace {

// Counts its own destruction, to see which services the application deletes.
class CountedService : public Object {
public:
    explicit CountedService(int* destroyed) : m_destroyed(destroyed) {}
    ~CountedService() override { ++*m_destroyed; }

private:
    int* m_destroyed;
};

std::vector<std::string> Without(const Journal& journal, const std::string& prefix)
{
    std::vector<std::string> kept;
    for (const auto& line : journal)
        if (line.rfind(prefix, 0) != 0)
            kept.push_back(line);
    return kept;
}

}

TEST(GameAppBase, ConstructionSetsDefaultsAndBecomesTheInstance)
{
    ServiceScope scope;
    AudioFactoryScope audio;
    EXPECT_EQ(GameAppBase::Instance(), nullptr);
    {
        GameAppBase app;
        EXPECT_EQ(GameAppBase::Instance(), &app);
        EXPECT_EQ(audio.madeFor, &app);
        EXPECT_TRUE(IsMainThread());
        EXPECT_STREQ(app.GetCompanyName().c_str(), "KestGames");
        EXPECT_STREQ(app.GetProductName().c_str(), "Product");
        EXPECT_STREQ(app.GetLanguage().c_str(), "english");
        EXPECT_TRUE(app.GetAppDirectory().IsEmpty());
        EXPECT_TRUE(app.GetAppName().IsEmpty());
        EXPECT_EQ(app.GetWidth(), 800);
        EXPECT_EQ(app.GetHeight(), 600);
        EXPECT_EQ(app.GetScaleX(), 1.0f);
        EXPECT_EQ(app.GetScaleY(), 1.0f);
        EXPECT_EQ(app.GetDeviceType(), 3);
        EXPECT_NE(app.GetForegroundLoop(), nullptr);
        EXPECT_NE(app.GetEventBus(), nullptr);
        EXPECT_NE(app.GetWidgetManager(), nullptr);
        EXPECT_NE(app.GetResourceManager(), nullptr);
        EXPECT_NE(app.GetAudioDevice(), nullptr);
        EXPECT_FALSE(app.IsInitialized());
        EXPECT_FALSE(app.IsExitRequested());
        // Nothing registered: every service lookup comes back empty.
        EXPECT_EQ(app.GetWindow(), nullptr);
        EXPECT_EQ(app.GetWindowPointer(), nullptr);
        EXPECT_EQ(app.GetRenderDevice(), nullptr);
        EXPECT_EQ(app.GetTechniqueFactory(), nullptr);
        EXPECT_FALSE(app.IsFullscreen());
    }
    EXPECT_EQ(GameAppBase::Instance(), nullptr);
}

TEST(GameAppBase, WithoutAnAudioFactoryThereIsNoDevice)
{
    ServiceScope scope;
    GameAppBase app;
    EXPECT_EQ(app.GetAudioDevice(), nullptr);
    EXPECT_EQ(AudioInterface::Current(), nullptr);
    app.SetSuspended(true);
    app.Update(0.0f); // nothing to pause
    EXPECT_FALSE(app.IsAudioPaused());
}

TEST(GameAppBase, ServesTheSeamsOfTheLowerLayersWhileItLives)
{
    ServiceScope scope;
    AudioFactoryScope audio;
    {
        GameAppBase app;
        EXPECT_EQ(ResourceManager::Current(), app.GetResourceManager());
        EXPECT_EQ(WidgetManager::Current(), app.GetWidgetManager());
        EXPECT_EQ(AudioInterface::Current(), app.GetAudioDevice());
        EXPECT_TRUE(HasAppFileOpener());
        EXPECT_EQ(RenderServices::LogicalScreenSize(), (PointI { 800, 600 }));
        app.SetLogicalSize(1024, 768);
        app.SetLanguage("german");
        EXPECT_EQ(RenderServices::LogicalScreenSize(), (PointI { 1024, 768 }));
        EXPECT_STREQ(RenderServices::Language().c_str(), "german");
        app.GetWidgetManager()->OnScreenResized(512, 384);
        EXPECT_FLOAT_EQ(RenderServices::PixelScale(), 1024.0f / 512.0f);
    }
    EXPECT_EQ(ResourceManager::Current(), nullptr);
    EXPECT_EQ(WidgetManager::Current(), nullptr);
    EXPECT_EQ(AudioInterface::Current(), nullptr);
    EXPECT_FALSE(HasAppFileOpener());
    EXPECT_EQ(RenderServices::LogicalScreenSize(), (PointI { 0, 0 }));
    EXPECT_TRUE(RenderServices::Language().IsEmpty());
    EXPECT_FLOAT_EQ(RenderServices::PixelScale(), 1.0f);
}

TEST(GameAppBase, OpensFilesThroughItsResourceManagerUntilItLosesIt)
{
    ServiceScope scope;
    TempDir dir;
    dir.WriteFile("data/found.txt", "content");
    MountedFolder folder(dir / "data");
    GameAppBase app;
    std::unique_ptr<Stream> stream = OpenAppFile("found.txt");
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(stream->GetSize(), 7);
    EXPECT_EQ(OpenAppFile("missing.txt"), nullptr);

    int32_t status = -1;
    OpenProtectedArchiveStream("missing.pak", "pw", status);
    EXPECT_EQ(status, ProtectedArchiveNotFound);
    // Without its resource manager the application counts as absent.
    app.Uninitialize();
    EXPECT_FALSE(HasAppFileOpener());
    EXPECT_EQ(ResourceManager::Current(), nullptr);
    EXPECT_EQ(WidgetManager::Current(), nullptr);
    EXPECT_FLOAT_EQ(RenderServices::PixelScale(), 1.0f);
    OpenProtectedArchiveStream("missing.pak", "pw", status);
    EXPECT_EQ(status, ProtectedArchiveNoApplication);
}

TEST(GameAppBase, PixelWidthIsTheWindowsOrElseTheLogicalWidth)
{
    ServiceScope scope;
    Journal journal;
    GameAppBase app;
    EXPECT_EQ(app.GetPixelWidth(), 800);
    // A window registered after the application still counts.
    FakeWindow* window = scope.Add(new FakeWindow(&journal));
    window->width = 1600;
    EXPECT_EQ(app.GetPixelWidth(), 1600);
    app.GetWidgetManager()->OnScreenResized(800, 600);
    EXPECT_FLOAT_EQ(app.GetWidgetManager()->GetPixelScale(), 2.0f);
}

TEST(GameAppBase, ReplacedServicesBecomeTheCurrentOnes)
{
    ServiceScope scope;
    Journal journal;
    TestApp app(&journal);
    EXPECT_EQ(ResourceManager::Current(), app.GetResourceManager());
    EXPECT_EQ(WidgetManager::Current(), app.GetWidgetManager());
    EXPECT_EQ(AudioInterface::Current(), app.GetAudioDevice());
    EXPECT_NE(dynamic_cast<FakeResourceManager*>(ResourceManager::Current()), nullptr);
    EXPECT_NE(dynamic_cast<FakeWidgetManager*>(WidgetManager::Current()), nullptr);
}

TEST(GameAppBase, FindsRegisteredServicesAndDeletesThemWhenDestroyed)
{
    ServiceScope scope;
    Journal journal;
    int destroyed = 0;
    scope.Add(new CountedService(&destroyed));
    FakeWindow* window = scope.Add(new FakeWindow(&journal));
    FakeRenderDevice* device = scope.Add(new FakeRenderDevice(&journal));
    FakeWindowPointer* pointer = scope.Add(new FakeWindowPointer(&journal));
    {
        GameAppBase app;
        EXPECT_EQ(app.GetWindow(), window);
        EXPECT_EQ(app.GetRenderDevice(), device);
        EXPECT_EQ(app.GetWindowPointer(), pointer);
        EXPECT_EQ(ComponentContainer<Object>::Instance().GetCount(), 4u);
    }
    EXPECT_EQ(destroyed, 1);
    EXPECT_TRUE(ComponentContainer<Object>::Instance().IsEmpty());
}

TEST(GameAppBase, RequestExitKeepsTheCode)
{
    ServiceScope scope;
    GameAppBase app;
    app.RequestExit(7);
    EXPECT_TRUE(app.IsExitRequested());
    EXPECT_EQ(app.GetExitCode(), 7);
    app.RequestExit();
    EXPECT_TRUE(app.IsExitRequested());
    EXPECT_EQ(app.GetExitCode(), 0);
}

TEST(GameAppBase, InitializeRecordsStartSeedsRandomAndStartsTheWindow)
{
    ServiceScope scope;
    Journal journal;
    scope.Add(new FakeWindow(&journal));
    ManualClock clock(0x12345678);
    GameAppBase app;
    app.Initialize();

    EXPECT_TRUE(app.IsInitialized());
    EXPECT_EQ(app.GetStartTime(), 0x12345678u);
    EXPECT_EQ(journal, Journal { "window.initialize" });

    // The generator was seeded with the clock's low 16 bits.
    std::vector<int> drawn;
    for (int i = 0; i < 4; ++i)
        drawn.push_back(Rand());
    SRand(0x5678);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(drawn[i], Rand()) << i;
}

TEST(GameAppBase, TickMeasuresFrameTimeAndClampsLongPauses)
{
    struct Step {
        int64_t advanceMs;
        float dt;
    };
    const Step steps[] = {
        { 0, 0.0f },      // the first tick has no previous reading
        { 16, 0.016f },
        { 100, 0.1f },
        { 101, 0.1f },
        { 5000, 0.1f },   // a pause of seconds
        { 33, 0.033f },
    };

    ServiceScope scope;
    Journal journal;
    ManualClock clock(1000);
    TestApp app(&journal);
    app.Initialize();
    uint32_t elapsed = 0;
    for (const Step& step : steps) {
        clock.Advance(step.advanceMs);
        elapsed += static_cast<uint32_t>(step.advanceMs);
        journal.clear();
        app.Tick();
        EXPECT_EQ(app.GetElapsedMilliseconds(), elapsed);
        EXPECT_FLOAT_EQ(GetFrameTime(), step.dt) << step.advanceMs;
        const std::string expected = "widgets.update " + std::to_string(step.dt);
        EXPECT_NE(std::find(journal.begin(), journal.end(), expected), journal.end()) << step.advanceMs;
    }
}

TEST(GameAppBase, TickSurvivesTheClockWrap)
{
    ServiceScope scope;
    Journal journal;
    ManualClock clock(0xFFFFFFF0ll);
    TestApp app(&journal);
    app.Initialize();
    app.Tick();
    clock.Advance(0x20);
    app.Tick();
    EXPECT_FLOAT_EQ(GetFrameTime(), 0.032f);
    EXPECT_EQ(app.GetElapsedMilliseconds(), 0x20u);
}

TEST(GameAppBase, TimersReadTheElapsedMilliseconds)
{
    ServiceScope scope;
    Journal journal;
    ManualClock clock(500);
    TestApp app(&journal);
    app.Initialize();
    Timer timer;
    clock.Advance(1500);
    app.Tick();
    EXPECT_FLOAT_EQ(timer.GetElapsed(), 1.5f);
}

TEST(GameAppBase, UpdateRunsTasksThenResourcesThenWidgetsThenAudio)
{
    ServiceScope scope;
    Journal journal;
    TestApp app(&journal);
    app.RunOnMainThread([&journal] { journal.push_back("task"); }, false);
    app.Update(0.25f);
    EXPECT_EQ(journal, (Journal { "task", "resources.update", "widgets.update 0.250000", "audio.update" }));
}

TEST(GameAppBase, UpdateSkipsResourcesWithoutRenderingAndWidgetsWhileSuspended)
{
    ServiceScope scope;
    Journal journal;
    TestApp app(&journal);
    app.SetRenderingDisabled(true);
    app.GetWidgetManager()->SetUpdatesSuspended(true);
    app.Update(0.01f);
    EXPECT_EQ(journal, Journal { "audio.update" });
}

TEST(GameAppBase, AudioPausesOnceWhileSuspendedAndResumesOnce)
{
    struct Frame {
        bool suspended;
        bool hidden;
        const char* expected; // audio calls of the frame before its update
    };
    const Frame frames[] = {
        { false, false, "" },
        { true, false, "audio.pause" },
        { true, true, "" },          // already paused
        { false, true, "" },         // still suspended by the second flag
        { false, false, "audio.resume" },
        { false, false, "" },
        { false, true, "audio.pause" },
    };

    ServiceScope scope;
    Journal journal;
    TestApp app(&journal);
    for (const Frame& frame : frames) {
        app.SetSuspended(frame.suspended);
        app.SetHidden(frame.hidden);
        journal.clear();
        app.Update(0.0f);
        Journal audio;
        for (const auto& line : journal)
            if (line.rfind("audio.", 0) == 0 && line != "audio.update")
                audio.push_back(line);
        EXPECT_EQ(audio, *frame.expected ? Journal { frame.expected } : Journal {})
            << frame.suspended << frame.hidden;
        EXPECT_EQ(journal.back(), "audio.update");
        EXPECT_EQ(app.IsAudioPaused(), frame.suspended || frame.hidden);
    }
}

TEST(GameAppBase, DrawBracketsTheWidgetTreeWithTheFrame)
{
    ServiceScope scope;
    Journal journal;
    scope.Add(new FakeRenderDevice(&journal));
    scope.Add(new FakeWindow(&journal));
    TestApp app(&journal);
    app.Draw();
    EXPECT_EQ(journal, (Journal { "device.begin", "widgets.render drawing", "device.end", "window.frame" }));
    EXPECT_FALSE(app.IsDrawing());
}

TEST(GameAppBase, DrawDoesNothingWhenItMustNot)
{
    enum Reason { RenderingDisabled, NoDevice, Hidden, Resizing };
    for (Reason reason : { RenderingDisabled, NoDevice, Hidden, Resizing }) {
        ServiceScope scope;
        Journal journal;
        if (reason != NoDevice)
            scope.Add(new FakeRenderDevice(&journal));
        FakeWindow* window = scope.Add(new FakeWindow(&journal));
        TestApp app(&journal);
        app.SetRenderingDisabled(reason == RenderingDisabled);
        app.SetHidden(reason == Hidden);
        if (reason == Resizing) {
            // The fake window draws from inside the switch.
            app.SetFullscreen(true);
            EXPECT_TRUE(window->IsFullscreen());
            EXPECT_EQ(journal, (Journal { "window.fullscreen on", "widgets.size 800x600" }));
            EXPECT_TRUE(app.IsFullscreen());
            EXPECT_FALSE(app.IsResizing());
            continue;
        }
        app.Draw();
        EXPECT_TRUE(journal.empty()) << reason;
    }
}

TEST(GameAppBase, LetterboxBarsFollowMarginsInLogicalUnits)
{
    struct Case {
        int surfaceW, surfaceH, contentW, contentH, left, top;
        float scaleX, scaleY;
        const char* bars; // left, right, top, bottom; empty when none are drawn
    };
    const Case cases[] = {
        // Pillar box: 100 surface units each side at scale 1.
        { 1000, 600, 800, 600, 100, 0, 1.0f, 1.0f, "letterbox 0,0,100,600 900,0,100,600 0,0,800,0 0,600,800,0" },
        // Uneven margins, rounded to nearest after scaling.
        { 1003, 607, 800, 600, 3, 5, 0.5f, 1.5f, "letterbox 0,0,2,600 802,0,100,600 0,0,800,8 0,608,800,3" },
        // Only right and bottom margins: no bars at all.
        { 1000, 700, 800, 600, 0, 0, 1.0f, 1.0f, "" },
    };

    for (const Case& c : cases) {
        ServiceScope scope;
        Journal journal;
        scope.Add(new FakeRenderDevice(&journal));
        TestApp app(&journal);
        app.SetSurfaceSize(c.surfaceW, c.surfaceH);
        app.SetContentSize(c.contentW, c.contentH);
        app.SetMargins(c.left, c.top);
        app.SetScale(c.scaleX, c.scaleY);
        app.Draw();
        const Journal bars = Without(Without(journal, "device."), "widgets.");
        EXPECT_EQ(bars, *c.bars ? Journal { c.bars } : Journal {}) << c.bars;
    }
}

TEST(GameAppBase, LetterboxFillsOnlyBarsOfPositiveSizeInBlack)
{
    ServiceScope scope;
    Journal journal;
    scope.Add(new FakeRenderDevice(&journal));
    TestApp app(&journal);
    app.SetSurfaceSize(1000, 600);
    app.SetContentSize(800, 600);
    app.SetMargins(100, 0);
    app.Draw();

    ASSERT_EQ(app.filledRects.size(), 2u); // top and bottom bars have no height
    EXPECT_EQ(app.filledRects[0].color, 0xFF000000u);
    EXPECT_EQ(app.filledRects[0].rect, (RectF { 0, 0, 100, 600 }));
    EXPECT_EQ(app.filledRects[1].color, 0xFF000000u);
    EXPECT_EQ(app.filledRects[1].rect, (RectF { 900, 0, 100, 600 }));

    Canvas canvas(nullptr, nullptr);
    app.SetRenderingDisabled(true);
    app.DrawLetterbox(canvas, { 0, 0, 5, 5 }, { 0, 0, 5, 5 }, { 0, 0, 5, 5 }, { 0, 0, 5, 5 });
    EXPECT_TRUE(canvas.GetPendingRects().empty());
}

TEST(GameAppBase, DeactivateReachesTheHookOnlyWhileInitialised)
{
    ServiceScope scope;
    Journal journal;
    TestApp app(&journal);
    app.Deactivate();
    EXPECT_TRUE(journal.empty());
    app.Initialize();
    app.Deactivate();
    EXPECT_EQ(journal, Journal { "app.deactivated" });
    journal.clear();
    app.Uninitialize();
    app.Deactivate();
    EXPECT_TRUE(journal.empty());
}

TEST(GameAppBase, UninitializeDropsManagersAndStopsTheWindow)
{
    ServiceScope scope;
    Journal journal;
    scope.Add(new FakeWindow(&journal));
    TestApp app(&journal);
    app.Initialize();
    journal.clear();
    app.Uninitialize();
    EXPECT_EQ(app.GetWidgetManager(), nullptr);
    EXPECT_EQ(app.GetResourceManager(), nullptr);
    EXPECT_FALSE(app.IsInitialized());
    EXPECT_EQ(journal, Journal { "window.uninitialize" });
    // Frames after it still run without the managers.
    journal.clear();
    app.Update(0.01f);
    EXPECT_EQ(journal, Journal { "audio.update" });
}

TEST(GameAppBase, PointerPositionIsRoundedIntoLogicalUnits)
{
    struct Case {
        float x, y;
        bool clamp;
        PointI expected;
    };
    // Left margin 10, top margin 20, origin (2, 4), scale (0.5, 2).
    const Case cases[] = {
        { 12.0f, 24.0f, false, { 0, 0 } },
        { 112.0f, 34.0f, false, { 50, 20 } },
        { 13.0f, 24.2f, false, { 1, 0 } },      // 0.5 rounds away from zero; 0.4 rounds down
        { 0.0f, 0.0f, false, { -6, -48 } },     // left of and above the content
        { 0.0f, 0.0f, true, { 0, 0 } },
        { 5000.0f, 5000.0f, false, { 2494, 9952 } },
        { 5000.0f, 5000.0f, true, { 799, 599 } },
    };

    ServiceScope scope;
    Journal journal;
    FakeWindowPointer* pointer = scope.Add(new FakeWindowPointer(&journal));
    TestApp app(&journal);
    app.SetMargins(10, 20);
    app.SetViewOrigin(2, 4);
    app.SetScale(0.5f, 2.0f);
    for (const Case& c : cases) {
        pointer->position = { c.x, c.y };
        EXPECT_EQ(app.GetPointerPosition(c.clamp), c.expected) << c.x << "," << c.y << " clamp " << c.clamp;
    }
}

TEST(GameAppBase, PointerOperationsWithoutAPointerServiceDoNothing)
{
    ServiceScope scope;
    Journal journal;
    TestApp app(&journal);
    app.SetMargins(10, 20);
    EXPECT_EQ(app.GetPointerPosition(true), (PointI { 0, 0 }));
    EXPECT_EQ(app.GetPointerPosition(false), (PointI { 0, 0 }));
    EXPECT_FALSE(app.IsPointerAvailable());
    app.ShowSystemPointer(false);
    Widget cursor;
    app.SetCursorWidget(&cursor, {}, {});
    EXPECT_EQ(app.GetCursorWidget(), &cursor);
    EXPECT_TRUE(journal.empty());
}

TEST(GameAppBase, CursorWidgetHidesAndRestoresTheSystemPointer)
{
    ServiceScope scope;
    Journal journal;
    FakeWindowPointer* pointer = scope.Add(new FakeWindowPointer(&journal));
    TestApp app(&journal);
    Widget cursor;
    cursor.SetSize(32, 40);

    app.ShowSystemPointer(false);
    app.ShowSystemPointer(true);
    EXPECT_EQ(journal, (Journal { "pointer.hide", "pointer.show" }));

    journal.clear();
    app.SetCursorWidget(&cursor, { 0, 0, 0, 0 }, { 3, 4 });
    EXPECT_EQ(app.GetCursorSourceRect(), (RectF { 0, 0, 32, 40 }));
    EXPECT_EQ(app.GetCursorHotSpot(), (PointI { 3, 4 }));
    app.SetCursorWidget(&cursor, { 1, 2, 8, 9 }, { 5, 6 }); // a second widget: no pointer change
    EXPECT_EQ(app.GetCursorSourceRect(), (RectF { 1, 2, 8, 9 }));
    app.ShowSystemPointer(true);                            // ignored while a cursor widget is set
    app.SetCursorWidget(nullptr, { 7, 7, 7, 7 }, { 9, 9 });
    EXPECT_EQ(journal, (Journal { "pointer.hide", "pointer.show" }));
    EXPECT_EQ(app.GetCursorSourceRect(), (RectF { 1, 2, 8, 9 })); // kept from the last widget
    EXPECT_EQ(app.GetCursorWidget(), nullptr);

    // A pointer service that reports no pointer is left alone.
    pointer->available = false;
    journal.clear();
    app.SetCursorWidget(&cursor, {}, {});
    app.SetCursorWidget(nullptr, {}, {});
    EXPECT_TRUE(journal.empty());
}

namespace {

// Records every input call as text.
class RecordingInput : public InputListener {
public:
    RecordingInput(std::string name, Journal* journal) : m_name(std::move(name)), m_journal(journal) {}

    void OnChar(int code) override { Add("char", { code }); }
    void OnKeyDown(int key) override { Add("keydown", { key }); }
    void OnKeyUp(int key) override { Add("keyup", { key }); }
    void OnMouseMove(int x, int y) override { Add("move", { x, y }); }
    void OnMouseDown(int x, int y, int button) override { Add("down", { x, y, button }); }
    void OnMouseUp(int x, int y, int button) override { Add("up", { x, y, button }); }
    void OnMouseWheel(int notches) override { Add("wheel", { notches }); }
    void OnMouseEnter() override { Add("enter", {}); }
    void OnMouseLeave() override { Add("leave", {}); }
    void OnTouchBegin(int i, int x, int y) override { Add("touchbegin", { i, x, y }); }
    void OnTouchEnd(int i, int x, int y) override { Add("touchend", { i, x, y }); }
    void OnTouchMove(int i, int x, int y) override { Add("touchmove", { i, x, y }); }

private:
    void Add(const char* what, std::initializer_list<int> values)
    {
        std::string line = m_name + "." + what;
        for (int v : values)
            line += " " + std::to_string(v);
        m_journal->push_back(line);
    }

    std::string m_name;
    Journal* m_journal;
};

}

TEST(GameAppBase, InputIsForwardedUnchangedToEveryListener)
{
    struct Case {
        void (*dispatch)(GameAppBase&);
        const char* expected;
    };
    const Case cases[] = {
        { [](GameAppBase& a) { a.DispatchChar(0x416); }, "char 1046" },
        { [](GameAppBase& a) { a.DispatchKeyDown(13); }, "keydown 13" },
        { [](GameAppBase& a) { a.DispatchKeyUp(27); }, "keyup 27" },
        { [](GameAppBase& a) { a.DispatchMouseMove(-3, 9); }, "move -3 9" },
        { [](GameAppBase& a) { a.DispatchMouseDown(1, 2, 4); }, "down 1 2 4" },
        { [](GameAppBase& a) { a.DispatchMouseUp(5, 6, 2); }, "up 5 6 2" },
        { [](GameAppBase& a) { a.DispatchMouseWheel(-2); }, "wheel -2" },
        { [](GameAppBase& a) { a.DispatchMouseEnter(); }, "enter" },
        { [](GameAppBase& a) { a.DispatchMouseLeave(); }, "leave" },
        { [](GameAppBase& a) { a.DispatchTouchBegin(0, 10, 20); }, "touchbegin 0 10 20" },
        { [](GameAppBase& a) { a.DispatchTouchEnd(1, 11, 21); }, "touchend 1 11 21" },
        { [](GameAppBase& a) { a.DispatchTouchMove(2, 12, 22); }, "touchmove 2 12 22" },
    };

    ServiceScope scope;
    Journal journal;
    GameAppBase app;
    RecordingInput first("a", &journal);
    RecordingInput second("b", &journal);
    auto firstToken = app.AddInputListener(&first);
    auto secondToken = app.AddInputListener(&second);
    for (const Case& c : cases) {
        journal.clear();
        c.dispatch(app);
        EXPECT_EQ(journal, (Journal { std::string("a.") + c.expected, std::string("b.") + c.expected }));
    }
    EXPECT_EQ(app.AddInputListener(nullptr), nullptr);
}

TEST(GameAppBase, AddingAnInputListenerAgainKeepsOneEntry)
{
    ServiceScope scope;
    Journal journal;
    GameAppBase app;
    RecordingInput listener("a", &journal);
    auto earlier = app.AddInputListener(&listener);
    auto later = app.AddInputListener(&listener);
    EXPECT_TRUE(earlier->IsDetached());
    app.DispatchKeyDown(1);
    EXPECT_EQ(journal, Journal { "a.keydown 1" });

    // Releasing the inert token leaves the listener registered.
    earlier.reset();
    journal.clear();
    app.DispatchKeyDown(2);
    EXPECT_EQ(journal, Journal { "a.keydown 2" });

    later.reset();
    journal.clear();
    app.DispatchKeyDown(3);
    EXPECT_TRUE(journal.empty());
}

namespace {

// Changes the listener list from inside a dispatch.
class MutatingInput : public InputListener {
public:
    void OnKeyDown(int key) override
    {
        if (action)
            action();
        action = nullptr;
    }
    std::function<void()> action;
};

}

TEST(GameAppBase, InputListenersChangedDuringADispatch)
{
    ServiceScope scope;
    Journal journal;
    GameAppBase app;
    MutatingInput mutator;
    RecordingInput removed("removed", &journal);
    RecordingInput added("added", &journal);
    auto mutatorToken = app.AddInputListener(&mutator);
    auto removedToken = app.AddInputListener(&removed);
    TokenPtr<InputListener> addedToken;
    mutator.action = [&] {
        removedToken.reset();
        addedToken = app.AddInputListener(&added);
    };
    app.DispatchKeyDown(5);
    EXPECT_EQ(journal, Journal { "added.keydown 5" });
    journal.clear();
    app.DispatchKeyDown(6);
    EXPECT_EQ(journal, Journal { "added.keydown 6" });
}

TEST(GameAppBase, OrientationChangesReachTheListeners)
{
    class Recorder : public OrientationListener {
    public:
        void OnOrientationChanged(int orientation) override { seen.push_back(orientation); }
        std::vector<int> seen;
    };
    ServiceScope scope;
    GameAppBase app;
    Recorder recorder;
    auto token = app.AddOrientationListener(&recorder);
    app.OnOrientationChanged(3);
    app.OnOrientationChanged(4);
    token.reset();
    app.OnOrientationChanged(1);
    EXPECT_EQ(recorder.seen, (std::vector<int> { 3, 4 }));
}

TEST(GameAppBase, RunOnMainThreadRunsInlineOnlyWhenAllowedOnTheMainThread)
{
    ServiceScope scope;
    Journal journal;
    GameAppBase app;
    app.RunOnMainThread([&] { journal.push_back("inline"); }, true);
    EXPECT_EQ(journal, Journal { "inline" });

    app.RunOnMainThread([&] { journal.push_back("queued 1"); }, false);
    std::thread worker([&] { app.RunOnMainThread([&] { journal.push_back("queued 2"); }, true); });
    worker.join();
    EXPECT_EQ(journal.size(), 1u);
    EXPECT_EQ(app.GetForegroundLoop()->GetPendingCount(), 2u);

    app.Update(0.0f);
    EXPECT_EQ(journal, (Journal { "inline", "queued 1", "queued 2" }));
}

TEST(GameAppBase, EmptyInlineTaskRaisesBadFunctionCall)
{
    ServiceScope scope;
    GameAppBase app;
    EXPECT_THROW(app.RunOnMainThread(TaskCallable(), true), std::bad_function_call);
}

TEST(GameAppBase, EventsArePostedThroughTheBusAndDeliveredAtUpdate)
{
    class Recorder : public EventListener {
    public:
        void OnEvent(const StringT<char>& name, EventUserData*) override { seen.push_back(name.c_str()); }
        std::vector<std::string> seen;
    };
    ServiceScope scope;
    GameAppBase app;
    Recorder recorder;
    app.AddEventListener(&recorder, "EVENT_APP_ACTIVATED");
    app.PostEvent("EVENT_APP_ACTIVATED");
    app.PostEvent("EVENT_OTHER");
    EXPECT_TRUE(recorder.seen.empty());
    app.Update(0.0f);
    EXPECT_EQ(recorder.seen, std::vector<std::string> { "EVENT_APP_ACTIVATED" });
    app.RemoveEventListener(&recorder);
    app.PostEvent("EVENT_APP_ACTIVATED");
    app.Update(0.0f);
    EXPECT_EQ(recorder.seen.size(), 1u);
}

TEST(GameAppBase, DestructionDropsQueuedTasksUnrun)
{
    ServiceScope scope;
    int ran = 0;
    {
        GameAppBase app;
        app.RunOnMainThread([&ran] { ++ran; }, false);
    }
    EXPECT_EQ(ran, 0);
}

namespace {

// Tells the journal when the capture drives its frame notifications.
class RecordingAllocator : public FrameMemoryAllocator {
public:
    explicit RecordingAllocator(Journal* journal) : FrameMemoryAllocator(nullptr, 1024), m_journal(journal) {}

    void OnFrameBegin() override
    {
        FrameMemoryAllocator::OnFrameBegin();
        m_journal->push_back("allocator.begin");
    }
    void OnFrameEnd() override
    {
        FrameMemoryAllocator::OnFrameEnd();
        m_journal->push_back("allocator.end");
    }

private:
    Journal* m_journal;
};

}

TEST(GameAppBase, CaptureDrawsWithoutBarsAndReadsThePixelRectangle)
{
    struct Case {
        RectI rect;
        float windowScale;
        const char* read;
    };
    const Case cases[] = {
        { { 0, 0, 0, 50 }, 1.0f, "device.read 0,0,1024,768" },   // zero width: the whole logical screen
        { { 0, 0, 50, 0 }, 1.0f, "device.read 0,0,1024,768" },   // zero height likewise
        { { 10, 20, 300, 200 }, 1.0f, "device.read 10,20,300,200" },
        { { 10, 20, 300, 200 }, 0.75f, "device.read 13,26,400,266" }, // logical to pixels, truncated
        { { 0, 0, 0, 0 }, 0.5f, "device.read 0,0,2048,1536" },
    };

    for (const Case& c : cases) {
        ServiceScope scope;
        Journal journal;
        scope.Add(new FakeRenderDevice(&journal));
        scope.Add(new RecordingAllocator(&journal));
        FakeWindow* window = scope.Add(new FakeWindow(&journal));
        window->SetScaleFactor(c.windowScale);
        TestApp app(&journal);
        app.SetLogicalSize(1024, 768);
        // Margins that would draw bars in an ordinary frame.
        app.SetSurfaceSize(1224, 768);
        app.SetContentSize(1024, 768);
        app.SetMargins(100, 0);

        ImageData image;
        image.Create(3, 3, PixelFormat::A8);
        app.CaptureScreen(image, c.rect);
        EXPECT_EQ(journal, (Journal { "allocator.begin", "device.begin", "widgets.render drawing", "device.end",
                                      "window.frame", "allocator.end", c.read }))
            << c.read;
        EXPECT_FALSE(app.IsCapturing());
        EXPECT_TRUE(app.filledRects.empty());
        EXPECT_EQ(image.GetFormat(), PixelFormat::ABGR8888);
    }
}

TEST(GameAppBase, CaptureLeavesTheImageEmptyWhenItCannotRender)
{
    enum Missing { Rendering, Device, Allocator };
    for (Missing missing : { Rendering, Device, Allocator }) {
        ServiceScope scope;
        Journal journal;
        if (missing != Device)
            scope.Add(new FakeRenderDevice(&journal));
        if (missing != Allocator)
            scope.Add(new RecordingAllocator(&journal));
        TestApp app(&journal);
        app.SetRenderingDisabled(missing == Rendering);
        ImageData image;
        image.Create(3, 3, PixelFormat::A8);
        app.CaptureScreen(image, { 0, 0, 10, 10 });
        EXPECT_TRUE(journal.empty()) << missing;
        EXPECT_EQ(image.GetPixels(), nullptr) << missing;
        EXPECT_EQ(image.GetWidth(), 0) << missing;
    }
}

TEST(GameAppBase, ItsWidgetManagerHearsItsInputAndDrawsThroughItsCanvas)
{
    ServiceScope scope;
    GameAppBase app;
    WidgetManager* manager = app.GetWidgetManager();
    ASSERT_NE(manager, nullptr);
    ExpectTheHostsTouchReachesTheWidgetThatIsDrawn(app, *manager);
}

TEST(GameAppBase, ItsWidgetManagerDrawsWithItsMarginsAndItsCursorWidget)
{
    ServiceScope scope;
    GameAppBase app;
    ExpectTheDrawingFollowsTheHostsMarginsAndCursor(*app.GetWidgetManager(), [&app](const HostView& view) {
        app.SetMargins(view.leftMargin, view.topMargin);
        app.SetScale(view.scale, view.scale);
        app.SetCursorWidget(view.cursor, {}, view.hotSpot);
    });
}
