#include "engine/json/JsonArrayCollection.h"
#include "engine/json/JsonObjectCollection.h"
#include "engine/render/Canvas.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICheckButton.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UIWidgetImage.h"
#include "engine/ui/WidgetManager.h"
#include "engine/ui/tests/UITestImages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Kest;
using Kest::Testing::UITestImages;

namespace {

struct Paint {
    std::string kind;
    RectF rect;
    uint32_t color;
};

// Records the images its family draws instead of batching quads.
template<class Base>
class Recording : public Base {
public:
    using Base::Base;
    std::vector<Paint> paints;

protected:
    void PaintImage(Canvas&, const Image& image, const RectF& rect, uint32_t argb) override
    {
        paints.push_back({ "image", rect, argb });
    }
    void PaintNineSlice(Canvas&, const Image&, float x, float y, int32_t w, int32_t h, uint32_t argb) override
    {
        paints.push_back({ "slice", RectF { x, y, static_cast<float>(w), static_cast<float>(h) }, argb });
    }
};

StringT<char> S(const char* text)
{
    return StringT<char>(text);
}

}

TEST(UIWidgetImage, ScaleModesAndMirroring)
{
    UITestImages images;
    images.MakeImage("wide", 50, 20);
    images.MakeImage("tall", 50, 100);
    images.Mount();
    struct Case {
        const char* image;
        int32_t scale;
        int32_t mirror;
        RectF imageRect;
        RectF expected;
    };
    const Case cases[] = {
        { "wide", UIWidgetImage::ScaleCenter, 0, { 0, 0, 100, 100 }, { 25, 40, 50, 20 } },
        { "wide", UIWidgetImage::ScaleZoom, 0, { 0, 0, 100, 100 }, { 0, 30, 100, 40 } },
        { "tall", UIWidgetImage::ScaleZoom, 0, { 0, 0, 10, 100 }, { -20, 0, 50, 100 } },
        { "wide", UIWidgetImage::ScaleStretch, 3, { 10, 20, 30, 40 }, { 40, 60, -30, -40 } },
        { "wide", UIWidgetImage::ScaleStretch, 1, { 10, 20, 30, 40 }, { 40, 20, -30, 40 } },
    };
    for (const Case& c : cases) {
        UIWidgetImage widget;
        widget.SetSize(100, 100);
        widget.SetImage(S(c.image));
        widget.SetScaleMode(c.scale);
        widget.SetMirrorMode(c.mirror);
        widget.SetImageRect(c.imageRect);
        EXPECT_EQ(widget.GetDrawRect(), c.expected) << c.image << " " << c.scale;
    }
    EXPECT_EQ(ParseScaleMode(S("zoom")), 2);
    EXPECT_EQ(ParseScaleMode(S("ZOOM")), 0);
    EXPECT_EQ(ParseMirrorMode(S("fliphorizontalandvertical")), 3);
}

TEST(UIWidgetImage, SameImageIsNotLoadedAgainAndUnknownStaysEmpty)
{
    UITestImages images;
    images.MakeImage("icon", 8, 8);
    images.Mount();
    UIWidgetImage widget;
    widget.SetImage(S("icon"));
    widget.SetImage(S("icon"));
    EXPECT_EQ(images.FoundLookups(), 1);
    EXPECT_TRUE(images.Holds("icon", "HUD"));
    EXPECT_EQ(widget.GetImageName(), S("icon"));
    widget.SetImage(S("missing"));
    EXPECT_TRUE(widget.GetImage().IsEmpty());
    EXPECT_TRUE(widget.GetImageName().IsEmpty());
}

TEST(UIWidgetImage, EffectiveAlphaFadesTheMainImageOnce)
{
    UITestImages images;
    images.MakeImage("icon", 8, 8);
    images.Mount();
    UIWidget parent;
    Recording<UIWidgetImage> widget;
    widget.SetSize(8, 8);
    widget.SetImage(S("icon"));
    widget.SetImageSize(8, 8);
    parent.SetAlpha(0.5f);
    parent.AddChild(&widget);
    Canvas canvas(nullptr, nullptr);
    widget.Draw(canvas);
    ASSERT_EQ(widget.paints.size(), 1u);
    EXPECT_EQ(widget.paints[0].color, 0x7FFFFFFFu);

    widget.paints.clear();
    widget.SetImagePart(0, 0, 4, 4);
    widget.Draw(canvas);
    ASSERT_EQ(widget.paints.size(), 1u);
    EXPECT_EQ(widget.paints[0].color, 0x7FFFFFFFu);
    EXPECT_EQ(widget.paints[0].rect, (RectF { 0, 0, 4, 4 }));
    widget.SetImagePart(0, 0, 9, 4);  // wider than the widget: whole image again
    EXPECT_TRUE(widget.GetPartImage().IsEmpty());
    parent.RemoveChild(&widget);
}

TEST(UIWidgetImage, SliceDescriptionDrawsANineSliceFrameInTheImageRect)
{
    UITestImages images;
    images.MakeImage("UI/frame", 30, 30);
    images.WriteFile("UI/frame.json",
                     R"({"innerRectData": "10 10\t10 10", "tilingType": ["MidTopBorderHorizontal", "CenterVertical"]})");
    images.Mount();
    Recording<UIWidgetImage> widget;
    widget.SetSize(200, 100);
    widget.SetImage(S("UI/frame"));
    EXPECT_EQ(widget.GetSliceInsets(), (RectI { 10, 10, 10, 10 }));
    EXPECT_EQ(widget.GetSliceTiling(), 2 | 64);
    widget.SetImageRect(RectF { 5.5f, 6.7f, 150.9f, 80.2f });
    widget.SetMirrorMode(UIWidgetImage::MirrorBoth);  // no effect on frames
    Canvas canvas(nullptr, nullptr);
    widget.Draw(canvas);
    ASSERT_EQ(widget.paints.size(), 1u);
    EXPECT_EQ(widget.paints[0].kind, "slice");
    EXPECT_EQ(widget.paints[0].rect, (RectF { 5, 6, 150, 80 }));
}

TEST(UIWidgetImage, AutoresizeKeepsMarginsAndClipOutsideDrawsNothing)
{
    UIWidgetImage widget;
    widget.SetAutoresize(UIWidgetImage::AutoresizeHorizontal);
    widget.SetImageSize(80, 80);
    widget.SetSize(100, 100);  // old size 0 and a set image rect: unchanged
    EXPECT_EQ(widget.GetImageSize().x, 80);
    widget.SetSize(150, 100);
    EXPECT_EQ(widget.GetImageSize().x, 130);
    EXPECT_EQ(widget.GetImageSize().y, 80);

    UITestImages images;
    images.MakeImage("icon", 8, 8);
    images.Mount();
    Recording<UIWidgetImage> clipped;
    clipped.SetSize(50, 50);
    clipped.SetImage(S("icon"));
    clipped.SetClipRect(std::make_unique<RectI>(RectI { 0, 0, 10, 10 }));
    Canvas canvas(nullptr, nullptr);
    canvas.SetClipRect(100, 100, 20, 20);
    clipped.Draw(canvas);
    EXPECT_TRUE(clipped.paints.empty());
    canvas.SetClipRect(5, 5, 20, 20);
    clipped.Draw(canvas);
    EXPECT_EQ(clipped.paints.size(), 1u);
    EXPECT_EQ(canvas.GetClipRect(), (RectF { 5, 5, 20, 20 }));  // state popped
}

namespace {

class RecordingListener : public ButtonListener {
public:
    void OnClick(UIWidget*) override { events.push_back("click"); }
    void OnLockedClick(UIWidget*) override { events.push_back("locked"); }
    void OnPress(UIWidget*) override { events.push_back("press"); }
    void OnRelease(UIWidget*) override { events.push_back("release"); }
    std::vector<std::string> events;
};

}

TEST(UIButton, StateImagesComeFromTheNormalName)
{
    UITestImages images;
    for (const char* name : { "btn_ok_normal", "btn_ok_pressed", "btn_ok_disabled", "x_normal_big", "x_normal_pressed",
                              "plain", "lone_normal" })
        images.MakeImage(name, 4, 4);
    images.Mount();
    struct Case {
        const char* name;
        const char* pressed;
        const char* disabled;
    };
    const Case cases[] = {
        { "btn_ok_normal", "btn_ok_pressed", "btn_ok_disabled" },
        { "x_normal_big", "x_normal_pressed", "x_normal_pressed" },
        { "plain", "plain", "plain" },
        { "lone_normal", "lone_normal", "lone_normal" },
    };
    for (const Case& c : cases) {
        UIButton button;
        button.SetImage(S(c.name));
        EXPECT_EQ(button.GetPressedImage(), images.Find(S(c.pressed))) << c.name;
        EXPECT_EQ(button.GetDisabledImage(), images.Find(S(c.disabled))) << c.name;
    }
}

TEST(UIButton, PressTintsOnlyWithoutAPressedImageAndClickAnnouncesTheTag)
{
    UITestImages images;
    images.MakeImage("a_normal", 4, 4);
    images.MakeImage("b_normal", 4, 4);
    images.MakeImage("b_pressed", 4, 4);
    images.Mount();
    std::vector<std::string> events;
    UIServices::Get().taggedEventSink = [&events](int kind, const StringT<char>& tag) {
        events.push_back(std::to_string(kind) + ":" + tag.c_str());
    };
    UIButton tinted;
    tinted.SetImage(S("a_normal"));
    tinted.SetTag(S("quest_ok"));
    tinted.onClick = [&events](UIWidget*) { events.push_back("onClick"); };
    tinted.OnPointerDown(1, 1, 1);
    EXPECT_EQ(tinted.GetBaseColor(), UIButton::PressedTint);
    tinted.OnPointerUp(1, 1, 1);
    EXPECT_EQ(tinted.GetBaseColor(), 0xFFFFFFFFu);
    EXPECT_EQ(events, (std::vector<std::string> { "26:quest_ok", "onClick" }));

    UIButton own;
    own.SetImage(S("b_normal"));
    own.OnPointerDown(1, 1, 1);
    EXPECT_TRUE(own.IsPressed());
    EXPECT_EQ(own.GetBaseColor(), 0xFFFFFFFFu);
}

TEST(UIButton, ListenerProtocol)
{
    struct Case {
        const char* name;
        std::function<void(UIButton&)> run;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        { "click", [](UIButton& b) { b.OnPointerDown(0, 0, 1); b.OnPointerUp(0, 0, 1); },
          { "press", "click", "release" } },
        { "secondary button", [](UIButton& b) { b.OnPointerDown(0, 0, 2); b.OnPointerUp(0, 0, 2); }, {} },
        { "release without press", [](UIButton& b) { b.OnPointerUp(0, 0, 1); }, {} },
        { "leave while pressed", [](UIButton& b) { b.OnPointerDown(0, 0, 1); b.OnPointerLeave(); b.OnPointerUp(0, 0, 1); },
          { "press", "release" } },
        { "locked", [](UIButton& b) { b.SetLocked(true); b.OnPointerDown(0, 0, 1); b.OnPointerUp(0, 0, 1); },
          { "locked" } },
        { "locked while pressed", [](UIButton& b) { b.OnPointerDown(0, 0, 1); b.SetLocked(true); b.OnPointerUp(0, 0, 1); },
          { "press" } },
        { "blocked", [](UIButton& b) { b.SetBlocked(true); b.OnPointerDown(0, 0, 1); b.OnPointerUp(0, 0, 1); b.Click(); },
          {} },
        { "never blocked", [](UIButton& b) { b.MarkNeverBlocked(); b.SetBlocked(true); b.Click(); }, { "click" } },
    };
    for (const Case& c : cases) {
        RecordingListener listener;
        UIButton button;
        button.BindScriptWidget(&listener);
        c.run(button);
        EXPECT_EQ(listener.events, c.expected) << c.name;
    }
}

TEST(UIButton, PressScaleComesFromTheDefaultOnEveryApply)
{
    UIButton::SetDefaultPressScaleFactor(0.9f);
    UIButton button;
    EXPECT_FLOAT_EQ(button.GetPressScaleFactor(), 0.9f);
    auto properties = JsonArrayCollection::Create();
    auto property = JsonObjectCollection::Create();
    property->Insert("name", JsonObject::Create("pressScaleFactor"));
    property->Insert("value", JsonObject::Create(0.5f));
    properties->Append(std::move(property));
    button.ApplyCustomProperties(*properties);
    EXPECT_FLOAT_EQ(button.GetPressScaleFactor(), 0.5f);
    UIButton::SetDefaultPressScaleFactor(0.95f);
    button.ApplyCustomProperties(*JsonArrayCollection::Create());
    EXPECT_FLOAT_EQ(button.GetPressScaleFactor(), 0.95f);
}

TEST(UICheckButton, FlipsAfterTheHandlerAndFindsItsCheckedImage)
{
    UITestImages images;
    for (const char* name : { "opt_normal", "opt_checked", "two_normal", "two_cheked", "two_checked", "bare_normal",
                              "bare_pressed", "none_normal" })
        images.MakeImage(name, 4, 4);
    images.Mount();
    struct Case {
        const char* name;
        const char* checked;
    };
    const Case cases[] = { { "opt_normal", "opt_checked" }, { "two_normal", "two_cheked" },
                           { "bare_normal", "bare_pressed" }, { "none_normal", "none_normal" } };
    for (const Case& c : cases) {
        UICheckButton button;
        button.SetImage(S(c.name));
        EXPECT_EQ(button.GetCheckedImage(), images.Find(S(c.checked))) << c.name;
    }

    UICheckButton button;
    std::vector<bool> seen;
    button.onClick = [&](UIWidget*) { seen.push_back(button.checked); };
    button.OnPointerDown(0, 0, 1);
    button.OnPointerUp(0, 0, 1);
    button.Click();
    EXPECT_EQ(seen, (std::vector<bool> { false, true }));
    EXPECT_FALSE(button.checked);
    button.toggleOnClick = false;
    button.Click();
    EXPECT_FALSE(button.checked);
}

TEST(UISlider, PressAndDragFollowThePointer)
{
    UISlider slider(true);
    slider.SetThumbRect(10, 0, 40, 20);
    slider.SetSize(300, 20);
    EXPECT_EQ(slider.GetMinPos(), 10);
    EXPECT_EQ(slider.GetMaxPos(), 250);
    int changes = 0;
    slider.onValueChanged = [&changes](UIWidget*) { ++changes; };
    for (auto [x, expected] : { std::pair { 5.0f, 10.0f }, { 295.0f, 250.0f }, { 100.0f, 80.0f } }) {
        slider.OnPointerDown(x, 5, 1);
        EXPECT_EQ(slider.GetValue(), expected) << x;
        slider.OnPointerUp(x, 5, 1);
    }
    slider.OnPointerDown(100, 5, 1);
    // Entering the range takes the pointer position without adding the step.
    slider.OnPointerMove(130, 5);
    EXPECT_EQ(slider.GetValue(), 110);
    slider.OnPointerMove(140, 5);
    EXPECT_EQ(slider.GetValue(), 120);
    slider.OnPointerMove(400, 5);
    EXPECT_EQ(slider.GetValue(), 250);
    EXPECT_FALSE(slider.IsTracking());
    slider.OnPointerMove(200, 5);
    EXPECT_EQ(slider.GetValue(), 180);
    slider.OnPointerUp(200, 5, 1);
    EXPECT_FALSE(slider.IsDragging());
    EXPECT_EQ(changes, 3 + 1 + 4);

    slider.SetRelativeValue(0.5f, false);
    EXPECT_EQ(slider.GetValue(), 130);
    slider.SetRelativeValue(1.2f, true);
    EXPECT_EQ(slider.GetValue(), 130);
    EXPECT_EQ(changes, 8);
}

TEST(UISlider, HitExpansionThumbNamesAndDisabling)
{
    UITestImages images;
    images.MakeImage("slider_thumb", 4, 4);
    images.MakeImage("slider_pressed", 4, 4);
    images.Mount();
    UISlider slider(true);
    slider.SetSize(300, 20);
    auto properties = JsonArrayCollection::Create();
    auto property = JsonObjectCollection::Create();
    property->Insert("name", JsonObject::Create("hitRectExpansion"));
    property->Insert("value", JsonObject::Create(int32_t { 10 }));
    properties->Append(std::move(property));
    slider.ApplyCustomProperties(*properties);
    EXPECT_TRUE(slider.HitTest(-10, 25));
    EXPECT_FALSE(slider.HitTest(310, 0));

    slider.SetThumbImage(S("slider_thumb"));
    EXPECT_EQ(slider.GetThumbPressedImageName(), S("slider_pressed"));
    EXPECT_EQ(images.FoundLookups(), 2);
    EXPECT_TRUE(images.Holds("slider_thumb", "INGAME"));
    EXPECT_TRUE(images.Holds("slider_pressed", "INGAME"));
    for (auto [name, pressed] : { std::pair { "thumb", "_pressed" }, { "_thumb", "_pressed" } }) {
        slider.SetThumbImage(S(name));
        EXPECT_EQ(slider.GetThumbPressedImageName(), S(pressed)) << name;
    }
    slider.SetThumbRect(0, 0, 20, 20);
    slider.SetSize(300, 20);
    slider.SetEnabled(false);
    slider.OnPointerDown(100, 5, 1);
    EXPECT_FALSE(slider.IsDragging());
    EXPECT_EQ(slider.GetValue(), 0);
}

TEST(UIButton, RegistersItsTagWhenAttachedAndObeysTheNamedObject)
{
    UIServices::Reset();
    std::vector<std::string> registered;
    BaseNamedObjectProxy* proxy = nullptr;
    UIServices::Get().namedObjectRegistrar = [&](BaseNamedObjectProxy* p, const StringT<char>& tag) {
        registered.push_back(tag.c_str());
        proxy = p;
    };
    WidgetManager manager(nullptr);
    UIButton button;
    button.SetTag(S("shop_button"));
    int clicks = 0;
    button.onClick = [&clicks](UIWidget*) { ++clicks; };
    manager.AddChild(&button);
    EXPECT_EQ(registered, (std::vector<std::string> { "shop_button" }));
    ASSERT_EQ(proxy, static_cast<BaseNamedObjectProxy*>(&button));
    proxy->SetBlocked(true);
    EXPECT_FALSE(button.IsAvailable());
    EXPECT_FALSE(button.IsInteractive());
    button.Click();
    proxy->SetBlocked(false);
    EXPECT_EQ(button.GetNamedObjectState(), BaseNamedObjectProxy::Released);
    button.Click();
    EXPECT_EQ(clicks, 1);
    manager.RemoveChild(&button);
    manager.AddChild(&button);  // registered only from the initial state
    EXPECT_EQ(registered.size(), 1u);
    manager.RemoveChild(&button);
    UIServices::Reset();
}
