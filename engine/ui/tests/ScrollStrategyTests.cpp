#include "engine/time/Timer.h"
#include "engine/ui/BaseScrollCorrector.h"
#include "engine/ui/BaseScroller.h"
#include "engine/ui/PropertyAnimatorScroller.h"
#include "engine/ui/ScrollController.h"
#include "engine/ui/ScrollSettings.h"
#include "engine/ui/Widget.h"
#include "engine/ui/tests/ScrollTestLayouts.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Kest;

namespace {

using EventLines = std::vector<std::string>;

// A scroller and a corrector that note their own deletion; the scroller
// finishes when told to.
class NotingScroller : public BaseScroller {
public:
    explicit NotingScroller(EventLines& log) : m_log(log) {}
    ~NotingScroller() override { m_log.push_back("scroller deleted"); }
    void ScrollTo(float, float) override {}
    void Finish() const { ReportFinished(); }

private:
    EventLines& m_log;
};

class NotingCorrector : public BaseScrollCorrector {
public:
    explicit NotingCorrector(EventLines& log) : m_log(log) {}
    ~NotingCorrector() override { m_log.push_back("corrector deleted"); }
    PointF Correct(float x, float y) const override { return { x, y }; }

private:
    EventLines& m_log;
};

struct Parts {
    bool scroller;
    bool corrector;
};

// Settings built like ScrollSettings::Create does, from noting parts.
std::unique_ptr<ScrollSettings> MakeSettings(EventLines& log, Parts parts, NotingScroller** scrollerOut = nullptr)
{
    auto scroller = parts.scroller ? std::make_unique<NotingScroller>(log) : nullptr;
    if (scrollerOut)
        *scrollerOut = scroller.get();
    auto corrector = parts.corrector ? std::make_unique<NotingCorrector>(log) : nullptr;
    auto settings = std::make_unique<ScrollSettings>(std::move(scroller), std::move(corrector));
    if (NotingScroller* own = static_cast<NotingScroller*>(settings->GetScroller())) {
        ScrollSettings* self = settings.get();
        // What ScrollSettings::Create binds.
        own->SetFinishedCallback([self] { self->OnScrollerFinished(); });
    }
    return settings;
}

}

TEST(ScrollStrategy, TeardownFiresAPendingCompletionOnceThenDeletesCorrectorThenScroller)
{
    struct Case {
        Parts parts;
        bool completion;
        bool finishedFirst; // the scroller reached its end before the teardown
        EventLines expected;
    };
    const Case cases[] = {
        { { true, true }, true, false, { "completion scroller+corrector", "corrector deleted", "scroller deleted" } },
        { { true, true }, false, false, { "corrector deleted", "scroller deleted" } },
        { { true, true }, true, true, { "completion scroller+corrector", "-- teardown", "corrector deleted", "scroller deleted" } },
        { { true, false }, true, false, { "completion scroller", "scroller deleted" } },
        { { false, true }, true, false, { "completion corrector", "corrector deleted" } },
        { { false, false }, true, false, { "completion" } },
        { { false, false }, false, false, {} },
    };
    for (const Case& c : cases) {
        EventLines log;
        NotingScroller* scroller = nullptr;
        auto settings = MakeSettings(log, c.parts, &scroller);
        ScrollSettings* raw = settings.get();
        if (c.completion) {
            raw->SetFinishedCallback([&log, raw] {
                std::string line = "completion";
                if (raw->GetScroller() || raw->GetCorrector())
                    line += " ";
                if (raw->GetScroller())
                    line += "scroller";
                if (raw->GetScroller() && raw->GetCorrector())
                    line += "+";
                if (raw->GetCorrector())
                    line += "corrector";
                log.push_back(line);
            });
        }
        if (c.finishedFirst) {
            scroller->Finish();
            log.push_back("-- teardown");
        }
        settings.reset();
        EXPECT_EQ(log, c.expected) << c.parts.scroller << c.parts.corrector << c.completion << c.finishedFirst;
    }
}

TEST(ScrollStrategy, FactoriesMakeAFreshThreeTenthsSecondScrollerEachCall)
{
    using Factory = std::unique_ptr<BaseScroller> (*)();
    const Factory factories[] = { &MakeInOutCubicScroller, &MakeInOutBackScroller };
    for (Factory factory : factories) {
        const auto first = factory();
        const auto second = factory();
        ASSERT_NE(first, nullptr);
        EXPECT_NE(first.get(), second.get());
        const auto* animator = dynamic_cast<const PropertyAnimatorScroller*>(first.get());
        ASSERT_NE(animator, nullptr);
        EXPECT_EQ(animator->GetDuration(), 0.3f);
    }
}

TEST(ScrollStrategy, AnimatedSlotEasesInOutAndSettleSlotOvershoots)
{
    uint32_t now = 5000;
    Timer::SetClockSource(&now);
    Widget content;
    Widget viewport;
    content.SetRect(0, 0, 2000, 100);
    viewport.SetRect(0, 0, 200, 100);
    ScrollController controller;
    controller.SetContent(&content);
    controller.SetViewport(&viewport);
    // Content at -1000 scrolled to -0: the eased share of the way at 25% and
    // 75% of the time (75 and 225 ms) for slot 1 (cubic) and slot 3 (back).
    struct Case { int slot; float at25; float at75; };
    const Case cases[] = {
        { ScrollSettings::AnimatedSlot, 0.0625f, 0.9375f },
        { ScrollSettings::SettleSlot, -0.0997f, 1.0997f },
    };
    for (const Case& c : cases) {
        ScrollSettings* settings = controller.GetSettings(c.slot);
        content.SetPosition(-1000, 0);
        settings->SetStepCallback([&content](const PointF& p) { content.SetPosition(p.x, p.y); });
        settings->Start(0, 0, false);
        now += 75;
        settings->Update(0.075f);
        EXPECT_NEAR((content.GetX() + 1000.0f) / 1000.0f, c.at25, 0.0005f) << c.slot;
        now += 150;
        settings->Update(0.15f);
        EXPECT_NEAR((content.GetX() + 1000.0f) / 1000.0f, c.at75, 0.0005f) << c.slot;
        now += 100;
        settings->Update(0.1f);
        EXPECT_EQ(content.GetX(), 0.0f) << c.slot;
    }
    Timer::SetClockSource(nullptr);
}

TEST(ScrollStrategy, AControllerTornDownMidScrollForgetsTheScrollQuietly)
{
    uint32_t now = 5000;
    Timer::SetClockSource(&now);
    Widget content;
    Widget viewport;
    content.SetRect(0, 0, 2000, 100);
    viewport.SetRect(0, 0, 200, 100);
    Kest::Testing::ScrollEventLog events;
    TokenPtr<ScrollControllerListener> token;
    {
        ScrollController controller;
        controller.SetContent(&content);
        controller.SetViewport(&viewport);
        token = controller.AddListener(&events);
        controller.ScrollToAnimated(-500, 0, true);
        now += 100;
        controller.Update(0.1f);
        ASSERT_EQ(controller.GetActiveKind(), ScrollController::KindAnimated);
        events.lines.clear();
        // A drag under way as well: the settle slot will be the active one.
        ScrollController other;
        other.SetContent(&content);
        other.SetViewport(&viewport);
        other.BeginDrag();
        other.DragTo(-50, 0, true);
        other.EndDrag();
        ASSERT_EQ(other.GetActiveKind(), ScrollController::KindSettle);
    }
    // Told it goes away, and nothing after: the slots' last reports reach no one.
    EXPECT_EQ(events.lines, (std::vector<std::string> { "destroyed" }));
    token.reset();
    Timer::SetClockSource(nullptr);
}
