#include "engine/render/Canvas.h"
#include "engine/resources/Bitmap.h"
#include "engine/resources/Image.h"
#include "engine/resources/ResourceState.h"
#include "engine/resources/SubTexture.h"
#include "engine/resources/Texture.h"
#include "engine/ui/ScrollBarBase.h"
#include "engine/ui/ScrollBarListener.h"
#include "engine/ui/SimpleScrollBar.h"
#include "engine/ui/TouchScrollController.h"
#include "engine/ui/TouchScrollListener.h"
#include "engine/ui/UIServices.h"
#include "testsupport/media/RecordingCanvas.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Kest;
using Kest::Testing::CanvasCall;
using Kest::Testing::RecordingCanvas;

namespace {

class PositionLog : public ScrollBarListener {
public:
    void OnScrollBarPositionChanged(int32_t id, int32_t position) override
    {
        lines.push_back(std::to_string(id) + ":" + std::to_string(position));
    }
    std::vector<std::string> lines;
};

class ScrollCounter : public TouchScrollListener {
public:
    void OnTouchScroll(TouchScrollController*) override { ++scrolls; }
    int scrolls { 0 };
};

// A picture of a loaded texture of that name, as large as the texture.
class Pictures {
public:
    Image Make(const char* name, int32_t width, int32_t height)
    {
        auto texture = std::make_shared<Texture>(StringT<char>(name));
        texture->SetState(ResourceState::Loaded);
        auto bitmap = std::make_unique<Bitmap>();
        bitmap->SetSize(width, height);
        std::shared_ptr<SubTexture> subTexture = SubTexture::Create();
        subTexture->SetTexture(texture, { 0, 0, width, height }, false);
        bitmap->SetSubTexture(std::move(subTexture));
        m_bitmaps.push_back(std::move(bitmap));
        return Image::FromBitmap(m_bitmaps.back().get());
    }

private:
    std::vector<std::unique_ptr<Bitmap>> m_bitmaps;
};

}

TEST(ScrollBarBase, PositionsStayInRangeAndEveryChangeIsHeard)
{
    struct Case {
        const char* what;
        int32_t count; // 0: SetPosition only
        int32_t position;
        bool locked;
        int32_t expectedCount;
        int32_t expectedPosition;
        std::vector<std::string> heard;
    };
    const Case cases[] = {
        { "range 0 gives one position", 0, 5, false, 1, 0, {} },
        { "range clamps the position", 5, 9, false, 5, 4, { "7:4" } },
        { "negative goes to 0", -1, -3, false, 5, 0, { "7:0" } },
        { "unchanged tells nobody", -1, 0, false, 5, 0, {} },
        { "in range", -1, 3, false, 5, 3, { "7:3" } },
        { "locked moves silently", -1, 1, true, 5, 1, {} },
    };
    PositionLog log;
    ScrollBarBase bar(7, &log);
    EXPECT_EQ(bar.GetCount(), 100);
    EXPECT_EQ(bar.GetThumbSize(), 10.0f);
    bool first = true;
    for (const Case& c : cases) {
        log.lines.clear();
        bar.SetLocked(c.locked);
        if (first)
            bar.SetRange(0, c.position);
        else if (c.count > 0)
            bar.SetRange(c.count, c.position);
        else
            bar.SetPosition(c.position);
        first = false;
        EXPECT_EQ(bar.GetCount(), c.expectedCount) << c.what;
        EXPECT_EQ(bar.GetPosition(), c.expectedPosition) << c.what;
        EXPECT_EQ(log.lines, c.heard) << c.what;
    }
}

TEST(ScrollBarBase, ThumbSitsAtItsShareOfTheFreeLength)
{
    struct Case { bool vertical; float width; float height; int32_t count; int32_t position; RectF thumb; };
    const Case cases[] = {
        { false, 200, 20, 5, 2, { 95, 0, 10, 20 } },
        { false, 200, 20, 5, 4, { 190, 0, 10, 20 } },
        { false, 200, 20, 1, 0, { 95, 0, 10, 20 } }, // one position: centred
        { true, 16, 110, 3, 1, { 0, 50, 16, 10 } },
        { true, 16, 110, 3, 0, { 0, 0, 16, 10 } },
    };
    for (const Case& c : cases) {
        ScrollBarBase bar(0, nullptr);
        bar.SetVertical(c.vertical);
        bar.SetSize(c.width, c.height);
        bar.SetRange(c.count, c.position);
        const RectF thumb = bar.GetThumbRect();
        EXPECT_EQ(thumb.x, c.thumb.x) << c.count << " " << c.position;
        EXPECT_EQ(thumb.y, c.thumb.y) << c.count << " " << c.position;
        EXPECT_EQ(thumb.width, c.thumb.width);
        EXPECT_EQ(thumb.height, c.thumb.height);
    }
}

TEST(ScrollBarBase, TheThumbIsDraggedToTheNearestPosition)
{
    // A 200-wide bar with 5 positions; the thumb starts at position 2 (x 95).
    struct Step { char action; float x; int button; int32_t position; bool dragging; };
    const Step steps[] = {
        { 'd', 20, 1, 2, false },  // beside the thumb: no drag
        { 'm', 60, 0, 2, false },  // moves do nothing without a drag
        { 'd', 99, 2, 2, false },  // another button: ignored
        { 'd', 99, 1, 2, true },   // on the thumb
        { 'm', 60, 0, 2, true },   // trunc(60 / 200 * 5 + 0.5) = 2
        { 'm', 130, 0, 3, true },  // trunc(3.75) = 3
        { 'l', 0, 0, 3, false },   // leaving stops the drag
        { 'm', 10, 0, 3, false },
        { 'd', 147, 1, 3, true },  // the thumb now at 142.5
        { 'u', 199, 1, 4, false }, // min(trunc(199 / 200 * 5 + 0.5), 4) = 4
    };
    PositionLog log;
    ScrollBarBase bar(3, &log);
    bar.SetSize(200, 20);
    bar.SetRange(5, 2);
    log.lines.clear();
    int index = 0;
    for (const Step& s : steps) {
        switch (s.action) {
        case 'd': bar.OnPointerDown(s.x, 10, s.button); break;
        case 'm': bar.OnPointerMove(s.x, 10); break;
        case 'u': bar.OnPointerUp(s.x, 10, s.button); break;
        default: bar.OnPointerLeave(); break;
        }
        EXPECT_EQ(bar.GetPosition(), s.position) << "step " << index;
        EXPECT_EQ(bar.IsDragging(), s.dragging) << "step " << index;
        ++index;
    }
    EXPECT_EQ(log.lines, (std::vector<std::string> { "3:3", "3:4" }));
}

TEST(ScrollBarBase, DrawsOutlinesAndTheThumbInGreenWhileDragged)
{
    ScrollBarBase bar(0, nullptr);
    bar.SetSize(200, 20);
    bar.SetRange(5, 2);
    const std::string frame = "line from=0,0 to=200,0 color=#0000ffff\n"
                              "line from=200,0 to=200,20 color=#0000ffff\n"
                              "line from=200,20 to=0,20 color=#0000ffff\n"
                              "line from=0,20 to=0,0 color=#0000ffff\n";
    const auto thumb = [](const char* color) {
        const std::string c = color;
        return "line from=95,0 to=105,0 color=" + c + "\nline from=105,0 to=105,20 color=" + c
               + "\nline from=105,20 to=95,20 color=" + c + "\nline from=95,20 to=95,0 color=" + c + "\n";
    };
    struct Case { bool drag; bool locked; std::string expected; };
    const Case cases[] = {
        { false, false, frame + thumb("#0000ffff") },
        { true, false, frame + thumb("#00ff00ff") },
        { false, true, frame },
    };
    for (const Case& c : cases) {
        if (c.drag)
            bar.OnPointerDown(100, 10, 1);
        else
            bar.OnPointerLeave();
        bar.SetLocked(c.locked);
        RecordingCanvas recording(320, 240);
        bar.OnDraw(recording.GetCanvas());
        EXPECT_TRUE(recording.Matches(c.expected)) << c.drag << c.locked;
    }
}

namespace {

// Ten 50-pixel items in a 200-pixel view: four visible, offsets 0 .. 300.
class SimpleScrollBarTest : public testing::Test {
protected:
    void SetUp() override
    {
        controller.SetItemCount(10);
        controller.SetItemSize(50);
        controller.SetSize(100, 200);
        controller.AddListener(&counter);
    }

    Pictures pictures;
    TouchScrollController controller;
    ScrollCounter counter;
};

}

TEST_F(SimpleScrollBarTest, TakesItsSizeAndThumbFromThePictures)
{
    SimpleScrollBar bar(true, pictures.Make("Images/BarBack", 20, 200), pictures.Make("Images/BarThumb", 20, 30));
    EXPECT_TRUE(bar.IsVertical());
    EXPECT_EQ(bar.GetWidth(), 20.0f);
    EXPECT_EQ(bar.GetHeight(), 200.0f);
    EXPECT_EQ(bar.GetThumbSize(), 30.0f);
    SimpleScrollBar bare(false, Image(), Image());
    EXPECT_EQ(bare.GetThumbSize(), 10.0f);
    EXPECT_EQ(bare.GetWidth(), 0.0f);
}

TEST_F(SimpleScrollBarTest, BindingFollowsTheControllerWithoutScrollingIt)
{
    EXPECT_EQ(controller.GetContentLength(), 500.0f);
    EXPECT_EQ(controller.GetVisibleLength(), 200.0f);
    controller.SetPosition(3.0f); // halfway
    SimpleScrollBar bar(true, Image(), Image());
    bar.SetSize(20, 200);
    bar.SetController(&controller);
    EXPECT_EQ(bar.GetCount(), 101);
    EXPECT_EQ(bar.GetPosition(), 50);
    EXPECT_EQ(controller.GetPosition(), 3.0f);
    EXPECT_EQ(counter.scrolls, 0);
    controller.SetPosition(1.5f); // moved without telling anyone
    bar.Refresh();
    EXPECT_EQ(bar.GetPosition(), 25);
    EXPECT_EQ(controller.GetPosition(), 1.5f);
}

TEST_F(SimpleScrollBarTest, BarAndControllerMoveEachOtherOnce)
{
    SimpleScrollBar bar(true, Image(), Image());
    bar.SetSize(20, 200);
    bar.SetThumbSize(30);
    // Bound at the start: the bar's value does not change, and its first drag
    // must still reach the controller.
    bar.SetController(&controller);
    ASSERT_EQ(bar.GetPosition(), 0);

    struct Step {
        const char* what;
        char action; // d down, m move, u up on the bar; i SetIndex on the controller
        float value;
        int32_t barPosition;
        float controllerPosition;
        int scrolls; // notifications of the controller so far
    };
    const Step steps[] = {
        { "press on the thumb", 'd', 10, 0, 0, 0 },
        // trunc(100 / 200 * 101 + 0.5) = 51: offset round(300 * 0.51) = 153
        { "drag to the middle", 'm', 100, 51, 3.06f, 1 },
        // 100 (clamped): offset 300, the last start
        { "drag to the end", 'm', 199, 100, 6, 2 },
        { "release there", 'u', 199, 100, 6, 2 },
        { "controller back to 2", 'i', 2, 33, 2, 3 },
        { "controller to the end", 'i', 6, 100, 6, 4 },
    };
    for (const Step& s : steps) {
        switch (s.action) {
        case 'd': bar.OnPointerDown(10, s.value, 1); break;
        case 'm': bar.OnPointerMove(10, s.value); break;
        case 'u': bar.OnPointerUp(10, s.value, 1); break;
        default: controller.SetIndex(static_cast<int32_t>(s.value)); break;
        }
        EXPECT_EQ(bar.GetPosition(), s.barPosition) << s.what;
        EXPECT_NEAR(controller.GetPosition(), s.controllerPosition, 1e-5f) << s.what;
        EXPECT_EQ(counter.scrolls, s.scrolls) << s.what;
    }
    EXPECT_EQ(controller.GetProgress(), 1.0f);
}

TEST_F(SimpleScrollBarTest, DrawsTheBackgroundThenTheThumbPicture)
{
    SimpleScrollBar bar(true, pictures.Make("Images/BarBack", 20, 200), pictures.Make("Images/BarThumb", 20, 30));
    bar.SetController(&controller);
    bar.SetPosition(50); // thumb at (200 - 30) / 100 * 50 = 85
    struct Case { bool locked; bool emptyThumb; bool debug; std::string expected; };
    const std::string back = "quad tex=Images/BarBack src=0,0,20,200 dst=0,0,20,200 color=#ffffffff\n";
    const std::string thumb = "quad tex=Images/BarThumb src=0,0,20,30 dst=0,85,20,30 color=#ffffffff\n";
    const std::string debug = "line from=0,0 to=20,0 color=#00ff00ff\n"
                              "line from=20,0 to=20,200 color=#00ff00ff\n"
                              "line from=20,200 to=0,200 color=#00ff00ff\n"
                              "line from=0,200 to=0,0 color=#00ff00ff\n";
    const Case cases[] = {
        { false, false, false, back + thumb },
        { true, false, false, back },
        { false, false, true, back + thumb + debug },
    };
    for (const Case& c : cases) {
        bar.SetLocked(c.locked);
        UIServices::Get().widgetDebugDraw = c.debug;
        RecordingCanvas recording(320, 240);
        bar.OnDraw(recording.GetCanvas());
        EXPECT_TRUE(recording.Matches(c.expected)) << c.locked << c.debug;
    }
    UIServices::Get().widgetDebugDraw = false;

    SimpleScrollBar thumbless(true, pictures.Make("Images/BarBack", 20, 200), Image());
    RecordingCanvas recording(320, 240);
    thumbless.OnDraw(recording.GetCanvas());
    EXPECT_TRUE(recording.Matches(back));
}
