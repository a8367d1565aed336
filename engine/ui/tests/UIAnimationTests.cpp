#include "engine/json/JsonValue.h"
#include "engine/ui/UIAnimationsManager.h"
#include "engine/ui/UIAttachmentTimeline.h"
#include "engine/ui/UIColorTimeline.h"
#include "engine/ui/UILayout.h"
#include "engine/ui/UILayoutAnimation.h"
#include "engine/ui/UILayoutAnimationManager.h"
#include "engine/ui/UIManager.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScaleTimeline.h"
#include "engine/ui/UIServices.h"
#include "engine/ui/UITranslateTimeline.h"
#include "engine/ui/tests/UITestImages.h"
#include "engine/ui/UIAnimation.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <memory>
#include <string>
#include <vector>

using namespace Kest;
using Kest::Testing::UITestImages;

namespace {

StringT<char> S(const char* text)
{
    return StringT<char>(text);
}

// The game's animations as the widgets reach them (UIServices::animations),
// holding the given ".anim" document (as if read from UI/test.anim), offered
// while this object lives.
class OfferedAnimations {
public:
    explicit OfferedAnimations(const char* document = "[]")
    {
        m_manager.AddDocument(S("UI/test.anim"), Json::Value::Parse(S(document)));
        UIServices::Get().animations = [this]() -> const UIAnimationsManager* { return &m_manager; };
    }
    ~OfferedAnimations() { UIServices::Get().animations = nullptr; }
    OfferedAnimations(const OfferedAnimations&) = delete;
    OfferedAnimations& operator=(const OfferedAnimations&) = delete;

private:
    UIAnimationsManager m_manager;
};

const UIAnimation* Load(UIAnimationsManager& manager, const char* document, const char* key)
{
    manager.AddDocument(S("UI/case.anim"), Json::Value::Parse(S(document)));
    return manager.Find(S(key));
}

struct RecordingListener : UILayoutAnimationManagerListener {
    void OnLayoutAnimationStarted(UILayout* layout, const StringT<char>& name) override
    {
        events.push_back(std::string("start ") + name.c_str());
        lastLayout = layout;
    }
    void OnAnimationFinished(UILayout* layout, const StringT<char>& name) override
    {
        events.push_back(std::string("finish ") + name.c_str());
        lastLayout = layout;
    }
    std::vector<std::string> events;
    UILayout* lastLayout { nullptr };
};

const char* const MoveDocument = R"([
  { "name": "move", "group": "g", "timelines": {
      "translate": [ { "time": 0, "x": 5, "y": 10 }, { "time": 1, "x": 15, "y": 20 } ] } },
  { "name": "grow", "group": "g", "timelines": {
      "scale": [ { "time": 0, "x": 1, "y": 1 }, { "time": 2, "x": 3, "y": 2 } ],
      "color": [ { "time": 0, "color": "FFFFFFFF" }, { "time": 2, "color": "00FF0000" } ] } },
  { "name": "blink", "group": "g", "timelines": {
      "attachment": [ { "time": 0, "name": "on" }, { "time": 0.5, "name": "" }, { "time": 1, "name": "on" } ] } }
])";

}

TEST(UIAnimationTimeline, TranslateInterpolatesAndNegatesY)
{
    UITranslateTimeline timeline(2);
    timeline.SetFrame(0, 0.0f, 5.0f, 10.0f);
    timeline.SetFrame(1, 1.0f, 15.0f, 20.0f);
    struct Case { float time; float x; float y; };
    const Case cases[] = {
        { 0.0f, 5.0f, -10.0f },    // a segment's first key gives that key's value
        { 0.5f, 10.0f, -15.0f },
        { 1.0f, 15.0f, -20.0f },
        { 2.0f, 15.0f, -20.0f },   // after the last key: the last key
        { -1.0f, 0.0f, 0.0f },     // before the first key: no offset
    };
    UIWidget widget;
    for (const Case& c : cases) {
        widget.SetOffset(99.0f, 99.0f);
        timeline.Apply(widget, c.time);
        EXPECT_FLOAT_EQ(widget.GetOffset().x, c.x) << c.time;
        EXPECT_FLOAT_EQ(widget.GetOffset().y, c.y) << c.time;
    }
    EXPECT_FLOAT_EQ(timeline.GetDuration(), 1.0f);

    timeline.SetStepped(0);
    for (float time : { 0.0f, 0.5f, 0.999f }) {
        timeline.Apply(widget, time);
        EXPECT_FLOAT_EQ(widget.GetOffset().x, 5.0f) << time;
        EXPECT_FLOAT_EQ(widget.GetOffset().y, -10.0f) << time;
    }
    timeline.Apply(widget, 1.0f);
    EXPECT_FLOAT_EQ(widget.GetOffset().x, 15.0f);
}

TEST(UIAnimationTimeline, ScaleIsOneBeforeItsFirstKey)
{
    UIScaleTimeline timeline(2);
    timeline.SetFrame(0, 0.5f, 2.0f, 4.0f);
    timeline.SetFrame(1, 1.5f, 4.0f, 8.0f);
    UIWidget widget;
    widget.SetScale(7.0f, 7.0f);
    timeline.Apply(widget, 0.2f);
    EXPECT_EQ(widget.GetScale().x, 1.0f);
    EXPECT_EQ(widget.GetScale().y, 1.0f);
    timeline.Apply(widget, 1.0f);
    EXPECT_FLOAT_EQ(widget.GetScale().x, 3.0f);
    EXPECT_FLOAT_EQ(widget.GetScale().y, 6.0f);
}

TEST(UIAnimationTimeline, FindKeyGivesTheFirstKeyAfterTheTime)
{
    const std::vector<float> times { 0.0f, 1.0f, 2.0f, 3.0f, 4.0f };
    struct Case { float time; int32_t index; };
    const Case cases[] = { { 0.0f, 1 }, { 0.5f, 1 }, { 1.0f, 2 }, { 2.5f, 3 }, { 3.0f, 4 }, { 3.9f, 4 } };
    for (const Case& c : cases)
        EXPECT_EQ(UIAnimationTimeline::FindKey(times, c.time, 1), c.index) << c.time;
    // With a stride the answer is a float index.
    const std::vector<float> frames { 0.0f, 9.0f, 9.0f, 1.0f, 9.0f, 9.0f, 2.0f, 9.0f, 9.0f };
    EXPECT_EQ(UIAnimationTimeline::FindKey(frames, 1.5f, 3), 6);
    EXPECT_EQ(UIAnimationTimeline::FindKey(std::vector<float> { 0.0f, 1.0f }, 0.5f, 1), 1);
}

TEST(UIAnimationTimeline, BezierCurvesAreSampledOnce)
{
    UIScaleTimeline timeline(2);
    // Control points on the diagonal: a straight line.
    timeline.SetCurve(0, 1.0f / 3.0f, 1.0f / 3.0f, 2.0f / 3.0f, 2.0f / 3.0f);
    EXPECT_EQ(timeline.GetCurveKind(0), UIAnimationTimeline::CurveBezier);
    EXPECT_EQ(timeline.GetCurveKind(1), UIAnimationTimeline::CurveLinear);
    for (float p : { 0.0f, 0.25f, 0.5f, 0.9f, 1.0f })
        EXPECT_NEAR(timeline.GetCurvePercent(0, p), p, 1e-4f) << p;
    // The usual ease-in; exact bezier value 0.3154 at x = 0.5.
    timeline.SetCurve(0, 0.42f, 0.0f, 1.0f, 1.0f);
    EXPECT_NEAR(timeline.GetCurvePercent(0, 0.5f), 0.3154f, 0.01f);
    EXPECT_EQ(timeline.GetCurvePercent(0, -2.0f), 0.0f);   // clamped
    EXPECT_FLOAT_EQ(timeline.GetCurvePercent(0, 3.0f), 1.0f);
    // Linear and stepped segments.
    EXPECT_FLOAT_EQ(timeline.GetCurvePercent(1, 0.3f), 0.3f);
    timeline.SetStepped(1);
    EXPECT_EQ(timeline.GetCurvePercent(1, 0.9f), 0.0f);
    // Keys out of range change nothing and read as linear.
    timeline.SetStepped(5);
    EXPECT_FLOAT_EQ(timeline.GetCurvePercent(5, 0.3f), 0.3f);
}

TEST(UIAnimationTimeline, AttachmentShowsWhileTheKeyHasAName)
{
    UIAttachmentTimeline timeline(3);
    timeline.SetFrame(0, 0.0f, S("a"));
    timeline.SetFrame(1, 1.0f, S(""));
    timeline.SetFrame(2, 2.0f, S("b"));
    struct Case { float time; bool visible; };
    const Case cases[] = { { 1.5f, false }, { 0.5f, true }, { -1.0f, true }, { 5.0f, true }, { 1.0f, false } };
    UIWidget widget;
    for (const Case& c : cases) {
        widget.SetVisible(!c.visible);
        timeline.Apply(widget, c.time);
        EXPECT_EQ(widget.IsVisible(), c.visible) << c.time;
    }

    // One key: before it (where every layout animation starts) it holds as well.
    for (const char* name : { "", "a" }) {
        UIAttachmentTimeline single(1);
        single.SetFrame(0, 0.5f, S(name));
        for (float time : { 0.0f, 0.5f, 2.0f }) {
            widget.SetVisible(*name == 0);
            single.Apply(widget, time);
            EXPECT_EQ(widget.IsVisible(), *name != 0) << name << " " << time;
        }
    }
}

TEST(UIAnimationsManager, ReadsColoursAsRrGgBbAa)
{
    UIAnimationsManager manager;
    struct Case { const char* color; uint32_t baseColor; float alpha; };
    const Case cases[] = {
        { "FF000080", 0xFFFF0000u, 128.0f / 255.0f },
        { "FF0000", 0xFFFF0000u, 0.0f },        // no alpha digits: -1/255, clamped by the widget
        { "01800000", 0xFFFF8000u, 0.0f },      // "01" is full intensity
        { "zz00FFff", 0xFF0000FFu, 1.0f },      // not hexadecimal: -1/255, clamped to 0
        { "", 0xFF000000u, 0.0f },
    };
    for (const Case& c : cases) {
        const std::string document = std::string(R"([{"name": "c", "group": "g", "timelines": {"color": [{"time": 0, "color": ")")
                                     + c.color + "\"}]}}]";
        UIAnimationsManager fresh;
        const UIAnimation* animation = Load(fresh, document.c_str(), "case/g/c");
        ASSERT_NE(animation, nullptr) << c.color;
        UIWidget widget;
        animation->GetTimelines()[0]->Apply(widget, 0.0f);
        EXPECT_EQ(widget.GetBaseColor(), c.baseColor) << c.color;
        EXPECT_NEAR(widget.GetAlpha(), c.alpha, 1e-6f) << c.color;
    }
    // Before the first key the colour stays and the alpha is full.
    UIColorTimeline timeline(1);
    timeline.SetFrame(0, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f);
    UIWidget widget;
    widget.SetBaseColor(0x12345678u);
    widget.SetAlpha(0.25f);
    timeline.Apply(widget, 0.5f);
    EXPECT_EQ(widget.GetBaseColor(), 0x12345678u);
    EXPECT_EQ(widget.GetAlpha(), 1.0f);
}

TEST(UIAnimationsManager, ReadsTimelinesCurvesAndDurations)
{
    UIAnimationsManager manager;
    const UIAnimation* animation = Load(manager, R"([{"name": "n", "group": "g", "timelines": {
        "color": [ {"time": 0, "color": "FFFFFFFF"}, {"time": 2, "color": "FFFFFF00"} ],
        "translate": [ {"time": 0, "x": 0, "y": 0, "curve": "stepped"},
                       {"time": 0.5, "x": 10, "y": 0, "curve": [0.42, 0, 1, 1]},
                       {"time": 1, "x": 20} ],
        "rotate": [ {"time": 5} ],
        "scale": [],
        "attachment": {"time": 9} }}])", "case/g/n");
    ASSERT_NE(animation, nullptr);
    EXPECT_EQ(animation->GetTimelines().size(), 2u);   // unknown kinds, empty and non-array keys skipped
    EXPECT_FLOAT_EQ(animation->GetDuration(), 2.0f);
    const UIAnimationTimeline* translate = nullptr;
    for (const auto& timeline : animation->GetTimelines()) {
        if (dynamic_cast<const UITranslateTimeline*>(timeline.get()))
            translate = timeline.get();
    }
    ASSERT_NE(translate, nullptr);
    EXPECT_EQ(translate->GetCurveKind(0), UIAnimationTimeline::CurveStepped);
    EXPECT_EQ(translate->GetCurveKind(1), UIAnimationTimeline::CurveBezier);
    EXPECT_EQ(translate->GetCurveKind(2), UIAnimationTimeline::CurveLinear);
    UIWidget widget;
    translate->Apply(widget, 0.75f);
    EXPECT_NEAR(widget.GetOffset().x, 13.154f, 0.1f);   // eased, not 15
    EXPECT_EQ(widget.GetOffset().y, 0.0f);              // a missing number reads 0
}

TEST(UIAnimationsManager, RegistersWhatItCanAndKeepsTheFirstOfAKey)
{
    UIAnimationsManager manager;
    manager.AddDocument(S("UI/x.anim"), Json::Value::Parse(S(R"([
        {"name": "a", "group": "g"},
        {"name": "a", "group": "g", "timelines": {"translate": [{"time": 3}]}},
        {"group": "g", "timelines": 5},
        7 ])")));
    ASSERT_NE(manager.Find(S("x/g/a")), nullptr);
    EXPECT_TRUE(manager.Find(S("x/g/a"))->GetTimelines().empty());   // the first stays
    EXPECT_NE(manager.Find(S("x/g/")), nullptr);                     // no name, no timelines: registered
    EXPECT_NE(manager.Find(S("x//")), nullptr);                      // not an object: empty name and group
    EXPECT_EQ(manager.GetCount(), 3);
    for (const char* root : { "{}", "not json", "" })
        manager.AddDocument(S("UI/y.anim"), Json::Value::Parse(S(root)));
    EXPECT_EQ(manager.GetCount(), 3);
}

TEST(UIAnimationsManager, KeysUseTheFileStem)
{
    struct Case { const char* path; const char* stem; };
    const Case cases[] = {
        { "UI/Hud/panels.anim", "panels" },
        { "UI/old.anim.bak", "old.anim" },
        { "UI\\Hud\\win.anim", "win" },
        { "UI/plain", "plain" },
        { "UI/.anim", "" },
        { "panels.anim", "" },   // no folder at all
    };
    for (const Case& c : cases)
        EXPECT_STREQ(UIAnimationsManager::FileStem(S(c.path)).c_str(), c.stem) << c.path;
}

TEST(UIAnimationsManager, LoadsEveryAnimFileUnderUi)
{
    UITestImages files;
    const char* const appear = R"([{"name": "appear", "group": "quest", "timelines": {
        "scale": [{"time": 0, "x": 0, "y": 0}, {"time": 0.25, "x": 1, "y": 1}]}}])";
    files.WriteFile("UI/Hud/panels.anim", appear);
    files.WriteFile("UI/old.anim.bak", R"([{"name": "n", "group": "g"}])");
    files.WriteFile("UI/one/dup.anim", R"([{"name": "n", "group": "g", "timelines": {"scale": [{"time": 1}]}}])");
    files.WriteFile("UI/two/dup.anim", R"([{"name": "n", "group": "g", "timelines": {"scale": [{"time": 2}]}}])");
    files.WriteFile("UI/broken.anim", "[{\"name\": ");
    files.WriteFile("Other/outside.anim", R"([{"name": "n", "group": "g"}])");
    files.Mount();

    UIAnimationsManager manager;
    manager.LoadAll();
    const UIAnimation* found = manager.Find(S("panels/quest/appear"));
    ASSERT_NE(found, nullptr);
    EXPECT_FLOAT_EQ(found->GetDuration(), 0.25f);
    EXPECT_NE(manager.Find(S("old.anim/g/n")), nullptr);
    EXPECT_EQ(manager.Find(S("outside/g/n")), nullptr);
    EXPECT_EQ(manager.GetCount(), 3);
    // Of two files with the same key, the one the index lists first stays.
    Array<StringT<char>> paths;
    files.Resources().ListFiles(S("UI/"), S("dup.anim"), paths);
    ASSERT_EQ(paths.Size(), 2);
    const float firstDuration = paths[0] == "UI/one/dup.anim" ? 1.0f : 2.0f;
    ASSERT_NE(manager.Find(S("dup/g/n")), nullptr);
    EXPECT_FLOAT_EQ(manager.Find(S("dup/g/n"))->GetDuration(), firstDuration);
}

TEST(UILayoutAnimation, BindsNamedWidgetsAndAppliesAtStart)
{
    OfferedAnimations offered(MoveDocument);
    UILayout layout;
    auto* mover = new UIWidget();
    mover->SetName(S("mover"));
    layout.AddWidget(mover);
    auto* panel = new UIPanel();
    panel->SetName(S("panel"));
    auto* inner = new UIWidget();
    inner->SetName(S("inner"));
    panel->AddChild(inner);
    layout.AddWidget(panel);

    UILayoutAnimation animation(&layout, { { S("inner"), S("test/g/grow") },
                                           { S("missing"), S("test/g/move") },
                                           { S("mover"), S("test/g/move") },
                                           { S("panel"), S("test/g/nothing") } });
    animation.Bind();
    EXPECT_EQ(animation.GetBoundCount(), 2);   // the missing widget and animation are skipped
    EXPECT_FLOAT_EQ(animation.GetDuration(), 2.0f);
    EXPECT_FLOAT_EQ(mover->GetOffset().y, -10.0f);   // shown at time 0 by Bind
    animation.Apply(0.5f, false);
    EXPECT_FLOAT_EQ(mover->GetOffset().x, 10.0f);
    EXPECT_FLOAT_EQ(inner->GetScale().x, 1.5f);
    EXPECT_EQ(inner->GetBaseColor(), 0xFFBFFFBFu);   // r and b from 1 toward 0, a quarter of the way
    animation.Apply(FLT_MAX, false);
    EXPECT_FLOAT_EQ(inner->GetScale().x, 3.0f);
    EXPECT_EQ(inner->GetAlpha(), 0.0f);
    // Looping wraps at the duration: 5 plays as 1.
    animation.Apply(5.0f, true);
    EXPECT_FLOAT_EQ(inner->GetScale().x, 2.0f);
    // A widget deleted while bound is dropped.
    delete mover;
    EXPECT_EQ(animation.GetBoundCount(), 1);
    animation.Apply(0.5f, false);
}

TEST(UILayoutAnimation, WithoutAGameTheBindingStays)
{
    UILayout layout;
    auto* mover = new UIWidget();
    mover->SetName(S("mover"));
    layout.AddWidget(mover);
    UILayoutAnimation animation(&layout, { { S("mover"), S("test/g/move") } });
    {
        OfferedAnimations offered(MoveDocument);
        animation.Bind();
        EXPECT_EQ(animation.GetBoundCount(), 1);
    }
    mover->SetOffset(1.0f, 1.0f);
    animation.Bind();   // no game now: nothing changes, nothing is applied
    EXPECT_EQ(animation.GetBoundCount(), 1);
    EXPECT_FLOAT_EQ(mover->GetOffset().x, 1.0f);
    UIServices::Get().animations = [] { return static_cast<const UIAnimationsManager*>(nullptr); };
    animation.Bind();   // a game without the animations manager: the same
    UIServices::Get().animations = nullptr;
    EXPECT_EQ(animation.GetBoundCount(), 1);
    EXPECT_FLOAT_EQ(mover->GetOffset().x, 1.0f);
}

TEST(UILayoutAnimation, ZeroDurationLoopsUseTheTimeUnwrapped)
{
    OfferedAnimations offered(R"([{"name": "still", "group": "g", "timelines": {
        "translate": [{"time": 0, "x": 4, "y": 0}]}}])");
    UILayout layout;
    auto* widget = new UIWidget();
    widget->SetName(S("w"));
    layout.AddWidget(widget);
    UILayoutAnimation animation(&layout, { { S("w"), S("test/g/still") } });
    animation.Bind();
    EXPECT_EQ(animation.GetDuration(), 0.0f);
    widget->SetOffset(0.0f, 0.0f);
    animation.Apply(5.0f, true);
    EXPECT_FLOAT_EQ(widget->GetOffset().x, 4.0f);
}

class LayoutAnimationPlayback : public ::testing::Test {
protected:
    void SetUp() override
    {
        mover = new UIWidget();
        mover->SetName(S("mover"));
        layout.AddWidget(mover);
        blinker = new UIWidget();
        blinker->SetName(S("blinker"));
        layout.AddWidget(blinker);
        manager = layout.GetAnimationManager();
        manager->AddAnimation(S("Move"), std::make_unique<UILayoutAnimation>(
                                             &layout, UILayoutAnimation::Bindings { { S("mover"), S("test/g/move") } }));
        manager->AddAnimation(S("Blink"), std::make_unique<UILayoutAnimation>(
                                              &layout, UILayoutAnimation::Bindings { { S("blinker"), S("test/g/blink") } }));
        token = manager->AddListener(&listener);
    }

    OfferedAnimations offered { MoveDocument };
    UILayout layout;
    UIWidget* mover { nullptr };
    UIWidget* blinker { nullptr };
    UILayoutAnimationManager* manager { nullptr };
    RecordingListener listener;
    TokenPtr<UILayoutAnimationManagerListener> token;
};

TEST_F(LayoutAnimationPlayback, AFinishingAnimationEndsOnItsLastKeyAndTellsOnce)
{
    manager->Play(S("Move"));
    EXPECT_EQ(listener.events, (std::vector<std::string> { "start Move" }));
    EXPECT_EQ(listener.lastLayout, &layout);
    EXPECT_TRUE(manager->IsRunning(S("Move")));
    layout.OnUpdate(0.25f);
    EXPECT_FLOAT_EQ(mover->GetOffset().x, 7.5f);
    layout.OnUpdate(0.5f);
    EXPECT_FLOAT_EQ(mover->GetOffset().x, 12.5f);
    layout.OnUpdate(0.25f);   // exactly at its length: still running
    EXPECT_TRUE(manager->IsRunning(S("Move")));
    layout.OnUpdate(0.1f);
    EXPECT_FALSE(manager->IsAnyRunning());
    EXPECT_FLOAT_EQ(mover->GetOffset().x, 15.0f);
    EXPECT_FLOAT_EQ(mover->GetOffset().y, -20.0f);
    layout.OnUpdate(1.0f);
    EXPECT_EQ(listener.events, (std::vector<std::string> { "start Move", "finish Move" }));
}

TEST_F(LayoutAnimationPlayback, ALoopingAnimationWrapsAndNeverFinishes)
{
    manager->Play(S("Blink"), true);
    // Shown before 0.5 s, hidden from 0.5 s to the end of the 1 s loop.
    const bool expected[] = { true, false, false, true, true };   // 0.25, 0.5, 0.75, 1.0 -> 0, 1.25 -> 0.25
    for (bool visible : expected) {
        layout.OnUpdate(0.25f);
        EXPECT_EQ(blinker->IsVisible(), visible) << manager->GetTime(S("Blink"));
    }
    for (int frame = 0; frame < 40; ++frame)
        layout.OnUpdate(0.25f);
    EXPECT_TRUE(manager->IsRunning(S("Blink")));
    EXPECT_EQ(listener.events, (std::vector<std::string> { "start Blink" }));
    // 45 frames of 0.25 s: time 11.25, which plays as 0.25 of the 1 s loop.
    EXPECT_TRUE(blinker->IsVisible());
    layout.OnUpdate(0.5f);   // 11.75 -> 0.75
    EXPECT_FALSE(blinker->IsVisible());
}

TEST_F(LayoutAnimationPlayback, PlayRestartsFromTheBeginning)
{
    manager->Play(S("Move"));
    layout.OnUpdate(0.8f);
    EXPECT_FLOAT_EQ(mover->GetOffset().x, 13.0f);
    manager->Play(S("Move"));
    EXPECT_FLOAT_EQ(mover->GetOffset().x, 5.0f);   // bound again and shown at 0
    EXPECT_FLOAT_EQ(manager->GetTime(S("Move")), 0.0f);
    layout.OnUpdate(0.5f);
    EXPECT_FLOAT_EQ(mover->GetOffset().x, 10.0f);
    EXPECT_EQ(listener.events, (std::vector<std::string> { "start Move", "start Move" }));
}

TEST_F(LayoutAnimationPlayback, UnknownNamesPlayNothing)
{
    manager->Play(S("Nope"));
    EXPECT_FALSE(manager->IsAnyRunning());
    EXPECT_TRUE(listener.events.empty());
}

TEST_F(LayoutAnimationPlayback, DelayedStartsWaitAndStopAllDropsEverything)
{
    UILayoutAnimationManager::StartRequest request;
    request.name = S("Move");
    request.delay = 0.5f;
    manager->Start(request);
    EXPECT_TRUE(manager->IsPending(S("Move")));
    EXPECT_TRUE(listener.events.empty());
    layout.OnUpdate(0.3f);
    EXPECT_TRUE(listener.events.empty());
    layout.OnUpdate(0.3f);
    EXPECT_EQ(listener.events, (std::vector<std::string> { "start Move" }));
    EXPECT_FLOAT_EQ(mover->GetOffset().x, 5.0f);   // starts at 0 on the frame its delay ran out

    request.delay = 0.0f;
    request.startTime = 0.5f;
    manager->Start(request);
    EXPECT_FLOAT_EQ(mover->GetOffset().x, 10.0f);

    manager->Start(UILayoutAnimationManager::StartRequest { S("Blink"), 0.0f, 2.0f, false, false });
    manager->StopAll();
    EXPECT_FALSE(manager->IsAnyRunning());
    EXPECT_FALSE(manager->IsPending(S("Blink")));
    layout.OnUpdate(5.0f);
    EXPECT_EQ(listener.events.size(), 2u);   // no finish for stopped animations
}

TEST_F(LayoutAnimationPlayback, AStoppedStartHoldsItsStartTime)
{
    manager->Start(UILayoutAnimationManager::StartRequest { S("Move"), 0.5f, 0.0f, false, true });
    layout.OnUpdate(3.0f);
    EXPECT_TRUE(manager->IsRunning(S("Move")));
    EXPECT_FLOAT_EQ(mover->GetOffset().x, 10.0f);
}

TEST(UILayoutLoader, RegistersTheLayoutFilesAnimations)
{
    UITestImages files;
    files.WriteFile("UI/toast.ui2", R"({"layouts": [{"_name": "Toast", "Width": 200, "Height": 100,
        "widgets": [
            {"_class": "UIPanel", "_name": "body", "Width": 200, "Height": 100, "widgets": [
                {"_class": "UIPanel", "_name": "icon", "Width": 10, "Height": 10}]},
            {"_class": "UIPanel", "_name": "frame", "Width": 200, "Height": 100}],
        "animations": {
            "Appear": {"widgets": {"frame": "toast/main/slide", "icon": "toast/main/pop", "bad": 5}},
            "Idle": {"widgets": {}},
            "Broken": 3 }}]})");
    files.WriteFile("UI/toast.anim", R"([
        {"name": "slide", "group": "main", "timelines": {"translate": [{"time": 0, "x": -50}, {"time": 0.5, "x": 0}]}},
        {"name": "pop", "group": "main", "timelines": {"scale": [{"time": 0, "x": 0, "y": 0}, {"time": 1, "x": 1, "y": 1}]}}
    ])");
    files.Mount();
    UIAnimationsManager animations;
    animations.LoadAll();
    UIServices::Get().animations = [&animations]() -> const UIAnimationsManager* { return &animations; };
    UIManager ui;
    ASSERT_EQ(ui.LoadFolder(S("UI/")), 1);
    std::unique_ptr<UILayout> layout = ui.CreateLayout(S("Toast"));
    ASSERT_NE(layout, nullptr);
    UILayoutAnimationManager* manager = layout->FindAnimationManager();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->GetAnimationCount(), 2);
    UILayoutAnimation* appear = manager->FindAnimation(S("Appear"));
    ASSERT_NE(appear, nullptr);
    EXPECT_EQ(appear->GetRoot(), layout.get());
    EXPECT_EQ(appear->GetBindings().size(), 2u);   // the number is no animation key

    manager->Play(S("Appear"));
    UIWidget* frame = layout->FindChild<UIWidget>("frame");
    UIWidget* icon = layout->FindChild<UIWidget>("icon");
    ASSERT_NE(icon, nullptr);
    EXPECT_FLOAT_EQ(frame->GetOffset().x, -50.0f);
    layout->OnUpdate(0.25f);
    EXPECT_FLOAT_EQ(frame->GetOffset().x, -25.0f);
    EXPECT_FLOAT_EQ(icon->GetScale().x, 0.25f);
    layout->OnUpdate(1.0f);
    EXPECT_FALSE(manager->IsAnyRunning());
    EXPECT_FLOAT_EQ(icon->GetScale().x, 1.0f);
    UIServices::Get().animations = nullptr;
}
