#include "engine/render/Canvas.h"
#include "engine/ui/CheckBox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Kest {
namespace {

struct ClickCounter : ButtonListener {
    int clicks { 0 };
    int lockedClicks { 0 };
    void OnClick(int) override { ++clicks; }
    void OnLockedClick(int) override { ++lockedClicks; }
};

// Records each image it is asked to draw with the canvas state at that moment.
class RecordingCheckBox : public CheckBox {
public:
    struct Paint {
        float x, y;
        uint32_t argb;
        int32_t drawMode;
        PointF topLeft, bottomRight; // the box's corners on the canvas
    };
    using CheckBox::CheckBox;
    std::vector<Paint> paints;

protected:
    void PaintImage(Canvas& canvas, const Image&, float x, float y, uint32_t argb) override
    {
        paints.push_back({ x, y, argb, canvas.GetDrawMode(), canvas.TransformPoint(0.0f, 0.0f),
                           canvas.TransformPoint(32.0f, 32.0f) });
    }
};

TEST(CheckBox, IsA32PixelButtonThatHitsOnlyItsBox)
{
    CheckBox box(5, nullptr);
    EXPECT_FLOAT_EQ(box.GetWidth(), 32.0f);
    EXPECT_FLOAT_EQ(box.GetHeight(), 32.0f);
    EXPECT_TRUE(box.HitTest(31.0f, 0.0f));
    EXPECT_FALSE(box.HitTest(32.0f, 10.0f));
    const char* chain[] = { "CheckBox", "Button", "ButtonBase", "Widget", "WidgetContainer", "Object" };
    const Metainfo* record = box.GetMetainfo();
    for (const char* name : chain) {
        ASSERT_NE(record, nullptr);
        EXPECT_STREQ(record->name, name);
        record = record->parent;
    }
}

TEST(CheckBox, EachClickFlipsAndTellsTheListenerOnce)
{
    ClickCounter counter;
    CheckBox box(5, &counter);
    box.OnPointerDown(10.0f, 10.0f, 1);
    box.OnPointerUp(10.0f, 10.0f, 1);
    EXPECT_TRUE(box.IsChecked());
    EXPECT_EQ(counter.clicks, 1);
    // Still takes the pointer, so the next tap can uncheck it.
    EXPECT_TRUE(box.IsHitTestable());
    box.OnPointerDown(10.0f, 10.0f, 1);
    box.OnPointerUp(10.0f, 10.0f, 1);
    EXPECT_FALSE(box.IsChecked());
    EXPECT_EQ(counter.clicks, 2);
}

TEST(CheckBox, ButtonLockedBoxStillFlipsButTellsNobody)
{
    ClickCounter counter;
    CheckBox box(5, &counter);
    box.SetButtonLocked(true);
    box.Click();
    EXPECT_TRUE(box.IsChecked());
    EXPECT_EQ(counter.clicks, 0);
}

TEST(CheckBox, DrawsTheBoxThenTheMarkWhenChecked)
{
    Canvas canvas(nullptr, nullptr);
    RecordingCheckBox box(1, nullptr);
    box.OnDraw(canvas);
    ASSERT_EQ(box.paints.size(), 1u);
    EXPECT_EQ(box.paints[0].argb, 0xFFFFFFFFu);
    box.paints.clear();
    box.SetChecked(true);
    box.SetAlpha(0.5f);
    box.OnDraw(canvas);
    ASSERT_EQ(box.paints.size(), 2u);
    EXPECT_FLOAT_EQ(box.paints[1].x, 4.0f);
    EXPECT_FLOAT_EQ(box.paints[1].y, -4.0f);
    EXPECT_EQ(box.paints[0].argb, 0x7FFFFFFFu);
    EXPECT_EQ(box.paints[1].argb, 0x7FFFFFFFu);
    EXPECT_EQ(canvas.GetStateDepth(), 0);
}

TEST(CheckBox, LockedBoxIsDrawnGreyAndTheStateIsRestored)
{
    Canvas canvas(nullptr, nullptr);
    RecordingCheckBox box(1, nullptr);
    box.SetLocked(true);
    box.OnDraw(canvas);
    ASSERT_EQ(box.paints.size(), 1u);
    EXPECT_EQ(box.paints[0].drawMode & 4, 4);
    EXPECT_EQ(canvas.GetDrawMode() & 4, 0);
    EXPECT_EQ(canvas.GetStateDepth(), 0);
}

TEST(CheckBox, ScaleShrinksBoxAndMarkAboutThePivot)
{
    Canvas canvas(nullptr, nullptr);
    RecordingCheckBox box(1, nullptr);
    box.SetChecked(true);
    box.SetScale(0.5f, 16.0f, 16.0f);
    box.OnDraw(canvas);
    ASSERT_EQ(box.paints.size(), 2u);
    for (const auto& paint : box.paints) {
        EXPECT_FLOAT_EQ(paint.topLeft.x, 8.0f);
        EXPECT_FLOAT_EQ(paint.topLeft.y, 8.0f);
        EXPECT_FLOAT_EQ(paint.bottomRight.x, 24.0f);
    }
    EXPECT_EQ(canvas.GetStateDepth(), 0);
    EXPECT_FLOAT_EQ(canvas.TransformPoint(32.0f, 32.0f).x, 32.0f);
}

}
}
