#include "engine/ui/Button.h"

#include "engine/core/MetainfoSink.h"
#include "engine/render/Canvas.h"
#include "engine/resources/Bitmap.h"
#include "engine/resources/Font.h"
#include "engine/graphics/ImageDecoder.h"
#include "engine/resources/ResourceCollector.h"
#include "engine/resources/ResourceHolder.h"
#include "engine/resources/SharedButtonImages.h"
#include "engine/resources/SharedClickDisabledSound.h"
#include "engine/resources/SharedInterfaceImages.h"
#include "engine/resources/Sound.h"
#include "engine/resources/TextLayout.h"
#include "testsupport/media/MonospaceFontFamily.h"
#include "testsupport/media/RecordingCanvas.h"
#include "engine/resources/tests/SizedBitmaps.h"
#include "engine/ui/CanvasEffect.h"
#include "engine/ui/ToolTip.h"
#include "engine/ui/UIServices.h"
#include "engine/ui/WidgetManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace Kest;
using Kest::Testing::RecordingCanvas;
using Kest::Testing::SizedBitmaps;

namespace {

std::string Hex(uint32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%08X", value);
    return text;
}

// The scale the canvas applies along x and y, read from the transform.
PointF ScaleOf(const Canvas& canvas)
{
    const PointF origin = canvas.TransformPoint(0.0f, 0.0f);
    const PointF unitX = canvas.TransformPoint(1.0f, 0.0f);
    const PointF unitY = canvas.TransformPoint(0.0f, 1.0f);
    return { unitX.x - origin.x, unitY.y - origin.y };
}

// One drawing call as the button hands it out, with the canvas modes of
// that moment.
struct Paint {
    std::string what;
    RectF rect;
    uint32_t argb { 0 };
    int32_t drawMode { 0 };
    PointF scale;
    PointF origin;
    float spacing { 0.0f };
    const Image* image { nullptr };
};

class RecordingButton : public Button {
public:
    using Button::Button;

    std::vector<Paint> paints;
    std::vector<Sound*> sounds;
    int soundCalls { 0 };

    const Paint* Find(const std::string& what) const
    {
        for (const Paint& paint : paints) {
            if (paint.what == what)
                return &paint;
        }
        return nullptr;
    }

protected:
    void PaintStateImage(Canvas& canvas, const Image& image, const RectF& rect, uint32_t argb) override
    {
        Record(canvas, "image", rect, argb, &image);
    }
    void PaintIcon(Canvas& canvas, const Image& icon, float x, float y, uint32_t argb) override
    {
        Record(canvas, "icon", { x, y, icon.GetFullWidth(), icon.GetFullHeight() }, argb, &icon);
    }
    void PaintLabelInRect(Canvas& canvas, const Label& label, const RectF& rect, uint32_t argb,
                          float extraLineSpacing) override
    {
        Record(canvas, "label", rect, argb, nullptr).spacing = extraLineSpacing;
    }
    void PaintLabelAt(Canvas& canvas, const Label& label, float x, float y, uint32_t argb) override
    {
        Record(canvas, "labelAt", { x, y, 0.0f, 0.0f }, argb, nullptr);
    }
    void PaintOutline(Canvas& canvas, const RectF& rect, uint32_t argb) override
    {
        Record(canvas, "outline", rect, argb, nullptr);
    }
    void PlayClickSound(Sound* sound) override
    {
        ++soundCalls;
        sounds.push_back(sound);
    }

private:
    Paint& Record(Canvas& canvas, const char* what, const RectF& rect, uint32_t argb, const Image* image)
    {
        Paint paint;
        paint.what = what;
        paint.rect = rect;
        paint.argb = argb;
        paint.drawMode = canvas.GetDrawMode();
        paint.scale = ScaleOf(canvas);
        paint.origin = canvas.TransformPoint(0.0f, 0.0f);
        paint.image = image;
        paints.push_back(paint);
        return paints.back();
    }
};

class CountingListener : public ButtonListener {
public:
    void OnClick(int id) override { ++clicks; }
    void OnLockedClick(int id) override { ++lockedClicks; }
    int clicks { 0 };
    int lockedClicks { 0 };
};

class NamedStrings : public MetainfoSink {
public:
    void WriteString(const char* name, const char* value) override { strings[name] = value; }
    void WriteBool(const char* name, bool value) override { bools[name] = value; }
    std::map<std::string, std::string> strings;
    std::map<std::string, bool> bools;
};

class NullEffect : public CanvasEffect {
public:
    void Apply(Canvas&) override {}
    void Update(float) override {}
};

// Every test starts from empty shared art and default switches.
class ClassicButtonTest : public ::testing::Test {
protected:
    ClassicButtonTest() { Clean(); }
    ~ClassicButtonTest() override { Clean(); }

    static void Clean()
    {
        UIServices::Reset();
        SharedInterfaceImages::Get().Clear();
        SharedButtonImages::Get().Clear();
        ResourceHolder::GetShared().Clear();
        SharedClickDisabledSound::Set(nullptr);
    }

    Image Shared(const char* name, int w, int h)
    {
        Image image = bitmaps.Make(w, h);
        if (!SharedInterfaceImages::Get().SetImage(StringT<char>(name), image)) {
            EXPECT_TRUE(SharedButtonImages::Get().SetImage(StringT<char>(name), image)) << name;
        }
        return image;
    }

    // Stands in for the game's screen layers: the layer is the tooltip layer,
    // no other index has one.
    static void InstallTooltipLayer(Widget& layer)
    {
        UIServices::Get().screenLayer = [&layer](int index) {
            return index == Button::TooltipLayer ? &layer : nullptr;
        };
    }

    // A hovered, attached button on a desktop (not touch) manager.
    void Hover(WidgetManager& manager, Button& button, float x = 5, float y = 5)
    {
        manager.OnMouseMove(static_cast<int>(button.GetX() + x), static_cast<int>(button.GetY() + y));
        manager.Update(0.016f);
    }

    SizedBitmaps bitmaps;
};

constexpr uint32_t Colors[4] = { 0xFF000001, 0xFF000002, 0xFF000003, 0xFF000004 };

std::array<uint32_t, 4> LabelColors()
{
    return { Colors[0], Colors[1], Colors[2], Colors[3] };
}

}

// ---- Kinds ----

TEST_F(ClassicButtonTest, KindTableHasTwentyOneNamedRows)
{
    struct Case {
        int kind;
        const char* name;
    };
    const Case cases[] = {
        { 0, "BTNTYPE_None" },        { 1, "BTNTYPE_Medium" },    { 5, "BTNTYPE_BigBay" },
        { 12, "BTNTYPE_AddFriend" },  { 17, "BTNTYPE_RoundLargeOrange" }, { 20, "BTNTYPE_ArrowDown" },
        { 21, "" },                   { -1, "" },
    };
    EXPECT_EQ(Button::KindCount, 21);
    for (const Case& c : cases)
        EXPECT_STREQ(Button::GetKindName(c.kind), c.name) << c.kind;
}

TEST_F(ClassicButtonTest, KindsTakeTheirSharedImagesAndContentRectangles)
{
    struct Case {
        int kind;
        const char* images[4];
        bool noDisabledImage;
        RectF desktop;
        RectF mobile;
    };
    const Case cases[] = {
        { 2,
          { "Images/Interface/Buttons/IlluminateButton_normal", "Images/Interface/Buttons/IlluminateButton_pressed",
            "Images/Interface/Buttons/IlluminateButton_disabled", "Images/Interface/Buttons/IlluminateButton_over" },
          false, { 6, 20, 130, 41 }, { 8, 34, 198, 51 } },
        { 6, { "Images/Hud/Button_normal", nullptr, "Images/Hud/Button_disabled", nullptr }, false,
          { 22, 6, 152, 42 }, { 25, 9, 225, 60 } },
        { 9,
          { "Images/Interface/Buttons/NormalSuperSmall/ButtonGreenSuperSmall_normal",
            "Images/Interface/Buttons/NormalSuperSmall/ButtonGreenSuperSmall_pressed",
            "Images/Interface/Buttons/NormalSuperSmall/ButtonGreenSuperSmall_disabled", nullptr },
          false, { 20, 8, 114, 38 }, { 28, 10, 220, 56 } },
        { 11, { "Images/Interface/Buttons/DemolishRequestDialog/ButtonRed", nullptr, nullptr, nullptr }, true,
          { 17, 6, 114, 38 }, { 0, 0, 214, 76 } },
        { 14, { "Images/Interface/Buttons/ScrollBtnRight_normal", nullptr, nullptr, nullptr }, true,
          { 0, 2, 25, 100 }, { 0, 2, 50, 207 } },
        { 16,
          { "Images/Interface/Buttons/OrangeButton_normal", "Images/Interface/Buttons/OrangeButton_pressed",
            "Images/Interface/Buttons/OrangeButton_disabled", "Images/Interface/Buttons/OrangeButton_over" },
          false, { 9, 20, 177, 40 }, { 9, 20, 176, 40 } },
        { 20, { "Images/Hud/GoalArrowDown_normal", "Images/Hud/GoalArrowDown_pressed", nullptr, nullptr }, true,
          { 6, 6, 56, 30 }, { 6, 6, 56, 30 } },
    };
    for (const Case& c : cases) {
        Clean();
        std::array<Image, 4> expected;
        for (int i = 0; i < 4; ++i) {
            if (c.images[i])
                expected[static_cast<size_t>(i)] = Shared(c.images[i], 100 + c.kind, 30 + i);
        }
        for (bool mobile : { false, true }) {
            UIServices::Get().mobileDevice = mobile;
            Button button(1);
            button.SetKind(c.kind);
            EXPECT_EQ(button.GetKind(), c.kind);
            for (size_t i = 0; i < 4; ++i)
                EXPECT_TRUE(button.GetStateImages()[i] == expected[i]) << c.kind << " state " << i;
            EXPECT_EQ(button.HasNoDisabledImage(), c.noDisabledImage) << c.kind;
            EXPECT_EQ(button.GetWidth(), 100.0f + c.kind) << c.kind;
            EXPECT_EQ(button.GetHeight(), 30.0f) << c.kind;
            EXPECT_EQ(button.GetContentRect(), mobile ? c.mobile : c.desktop) << c.kind << " mobile " << mobile;
        }
    }
}

TEST_F(ClassicButtonTest, KindNoneKeepsTheLookAndKindMediumChangesOnlyTheContentRectangle)
{
    Shared("Images/Interface/Buttons/IlluminateButton_normal", 140, 60);
    Button button(1);
    button.SetKind(2);
    const Button::StateImages images = button.GetStateImages();
    button.SetKind(0);
    EXPECT_TRUE(button.GetStateImages()[0] == images[0]);
    EXPECT_EQ(button.GetContentRect(), (RectF { 6, 20, 130, 41 }));
    EXPECT_EQ(button.GetKind(), 0);

    button.SetKind(1);
    EXPECT_TRUE(button.GetStateImages()[0] == images[0]);
    EXPECT_EQ(button.GetContentRect(), (RectF { 8, 20, 126, 41 }));
    EXPECT_EQ(button.GetWidth(), 140.0f);

    button.SetKind(99); // stored, nothing else
    EXPECT_EQ(button.GetKind(), 99);
    EXPECT_EQ(button.GetContentRect(), (RectF { 8, 20, 126, 41 }));
}

TEST_F(ClassicButtonTest, RoundOrangeShowsThePressedArtAtRest)
{
    const Image pressedArt = Shared("Images/Interface/Buttons/ButtonPremiumUpgrade_pressed", 90, 90);
    const Image normalArt = Shared("Images/Interface/Buttons/ButtonPremiumUpgrade_normal", 80, 80);
    RecordingButton button(1);
    button.SetKind(17);
    EXPECT_TRUE(button.GetStateImages()[0] == pressedArt);
    EXPECT_TRUE(button.GetStateImages()[1] == normalArt);
    Canvas canvas(nullptr, nullptr);
    button.Draw(canvas);
    ASSERT_NE(button.Find("image"), nullptr);
    EXPECT_TRUE(*button.Find("image")->image == pressedArt);
}

TEST_F(ClassicButtonTest, SizeDerivedContentRectangles)
{
    Shared("Images/Hud/CloseDialog_normal", 40, 40);
    Shared("Images/Interface/FriendPanel/FriendFrame", 77, 66);
    Button close(1);
    close.SetKind(18);
    EXPECT_EQ(close.GetContentRect(), (RectF { 0, 0, 40, 40 }));
    Button friendButton(2);
    friendButton.SetKind(12);
    EXPECT_EQ(friendButton.GetContentRect(), (RectF { 0, 0, 77, 66 }));
}

TEST_F(ClassicButtonTest, BandKindsCutTheSharedTextureIntoFourStates)
{
    struct Case {
        int pixelWidth;
        int pixelHeight;
        float scale;
        float width;
        float band;
    };
    const Case cases[] = {
        { 100, 80, 1.0f, 100, 20 },
        { 200, 162, 2.0f, 100, 20 }, // 162 / 4 = 40 in integers, then / 2
        { 101, 83, 2.0f, 50, 10 },   // 50.5 and 20 / 2 truncate
    };
    for (const Case& c : cases) {
        Bitmap texture;
        ImageInfo info;
        info.width = c.pixelWidth;
        info.height = c.pixelHeight;
        texture.SetInfo(info);
        texture.SetValid(true);
        texture.SetScale(c.scale);
        SharedInterfaceImages::Get().SetTexture(StringT<char>("Images/Interface/GoalInfoDialog/FindButton"), &texture);
        Button button(1);
        button.SetKind(3);
        EXPECT_EQ(button.GetWidth(), c.width) << c.pixelWidth;
        EXPECT_EQ(button.GetHeight(), c.band) << c.pixelWidth;
        EXPECT_FALSE(button.HasNoDisabledImage());
        for (size_t i = 0; i < 4; ++i) {
            const RectI source = button.GetStateImages()[i].GetSourceRect();
            EXPECT_EQ(source.y, static_cast<int32_t>(static_cast<float>(i) * c.band * c.scale)) << i;
            EXPECT_EQ(source.height, static_cast<int32_t>(c.band * c.scale)) << i;
        }
        EXPECT_EQ(button.GetContentRect(), (RectF { 10, 16, 127, 40 }));
        SharedInterfaceImages::Get().Clear();
    }
    Button missing(2);
    missing.SetKind(5); // the texture is not loaded: empty images, no size
    EXPECT_TRUE(missing.GetStateImages()[0].IsEmpty());
    EXPECT_EQ(missing.GetWidth(), 0.0f);
    EXPECT_EQ(missing.GetContentRect(), (RectF { 10, 18, 173, 35 }));
}

TEST_F(ClassicButtonTest, ImageSettersTrackWhetherADisabledImageExists)
{
    const Image a = bitmaps.Make(30, 10);
    const Image b = bitmaps.Make(31, 11);
    Button button(1);
    EXPECT_TRUE(button.HasNoDisabledImage());
    EXPECT_EQ(button.GetWidth(), 0.0f);

    button.SetStateImages({ a, b, b, Image() });
    EXPECT_FALSE(button.HasNoDisabledImage());
    EXPECT_EQ(button.GetWidth(), 30.0f);

    button.SetStateImages({ b, a, Image(), a });
    EXPECT_TRUE(button.HasNoDisabledImage());
    EXPECT_EQ(button.GetWidth(), 31.0f);

    button.SetNormalAndPressedImages({ a, b });
    EXPECT_TRUE(button.GetStateImages()[2] == a);
    EXPECT_TRUE(button.GetStateImages()[3] == a);
    EXPECT_TRUE(button.HasNoDisabledImage());

    button.SetAllStateImages(b);
    for (const Image& image : button.GetStateImages())
        EXPECT_TRUE(image == b);
    EXPECT_EQ(button.GetHeight(), 11.0f);
}

TEST_F(ClassicButtonTest, TextureRectangleGivesBandsAndCanReuseTheThirdForHover)
{
    Bitmap texture;
    ImageInfo info;
    info.width = 64;
    info.height = 256;
    texture.SetInfo(info);
    texture.SetValid(true);
    Button button(1);
    button.SetStateImagesFromTextureRect(&texture, { 4.7f, 8.2f, 50.9f, 30.5f }, true);
    const int32_t expectedY[4] = { 8, 38, 68, 68 };
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(button.GetStateImages()[i].GetSourceRect(), (RectI { 4, expectedY[i], 50, 30 })) << i;
    }
    EXPECT_TRUE(button.HasNoDisabledImage());
    EXPECT_EQ(button.GetWidth(), 50.0f);
    EXPECT_EQ(button.GetHeight(), 30.0f);

    button.SetStateImagesFromTextureRect(&texture, { 0, 0, 10, 10 }, false);
    EXPECT_EQ(button.GetStateImages()[3].GetSourceRect().y, 30);
    EXPECT_FALSE(button.HasNoDisabledImage());

    button.SetStateImagesFromTextureRect(nullptr, { 0, 0, 20, 20 }, false); // size unchanged
    EXPECT_EQ(button.GetWidth(), 10.0f);
    EXPECT_TRUE(button.GetStateImages()[0].IsEmpty());
}

// ---- State and input ----

TEST_F(ClassicButtonTest, StateFollowsLocksCheckPressAndHover)
{
    WidgetManager manager(nullptr);
    manager.OnScreenResized(400, 300);
    manager.SetTouchMode(false);
    Button button(1);
    button.SetRect(10, 10, 50, 20);
    manager.AddChild(&button);
    EXPECT_EQ(button.GetState(), Button::StateNormal);

    Hover(manager, button);
    ASSERT_TRUE(button.IsHovered());
    EXPECT_EQ(button.GetState(), Button::StateHover);

    manager.OnMouseDown(15, 15, 1);
    EXPECT_TRUE(button.IsPressed());
    EXPECT_EQ(button.GetState(), Button::StatePressed);

    button.SetButtonLocked(true);
    EXPECT_EQ(button.GetState(), Button::StateDisabled);
    button.SetButtonLocked(false);

    // The press's one-frame flash is spent once a frame is drawn.
    button.SetPressedFlash(false);
    // Sliding off keeps the press but shows the normal look... until the
    // leave ends the press for good.
    manager.OnMouseMove(300, 200);
    manager.Update(0.016f);
    EXPECT_FALSE(button.IsHovered());
    EXPECT_EQ(button.GetState(), Button::StateNormal);

    button.SetPressedFlash(true);
    EXPECT_EQ(button.GetState(), Button::StatePressed);
    button.SetPressedFlash(false);

    button.SetChecked(true);
    EXPECT_EQ(button.GetState(), Button::StatePressed);
    EXPECT_FALSE(button.IsHitTestable());
    button.SetChecked(false);
    EXPECT_TRUE(button.IsHitTestable());

    button.SetLocked(true);
    EXPECT_EQ(button.GetState(), Button::StateDisabled);
    manager.RemoveChild(&button);
}

TEST_F(ClassicButtonTest, TouchModeNeverShowsHover)
{
    WidgetManager manager(nullptr);
    manager.OnScreenResized(400, 300);
    manager.SetTouchMode(true);
    Button button(1);
    button.SetRect(0, 0, 50, 20);
    manager.AddChild(&button);
    Hover(manager, button);
    if (button.IsHovered()) {
        EXPECT_EQ(button.GetState(), Button::StateNormal);
    }
    manager.SetTouchMode(false);
    Hover(manager, button);
    ASSERT_TRUE(button.IsHovered());
    EXPECT_EQ(button.GetState(), Button::StateHover);
    manager.SetTouchMode(true);
    EXPECT_EQ(button.GetState(), Button::StateNormal);
    manager.RemoveChild(&button);
}

TEST_F(ClassicButtonTest, CheckingAHoveredButtonDropsTheHover)
{
    WidgetManager manager(nullptr);
    manager.OnScreenResized(400, 300);
    manager.SetTouchMode(false);
    Button button(1);
    button.SetRect(0, 0, 50, 20);
    manager.AddChild(&button);
    Hover(manager, button);
    ASSERT_TRUE(button.IsHovered());
    button.SetChecked(true);
    EXPECT_FALSE(button.IsHovered());
    EXPECT_EQ(manager.GetHovered(), nullptr);
    manager.RemoveChild(&button);
}

TEST_F(ClassicButtonTest, ButtonLockSilencesAndKeepsTheWidgetLocked)
{
    auto click = std::make_shared<Sound>("ButtonClick", 1, 1.0f, true);
    ResourceHolder::GetShared().Add(StringT<char>("ButtonClick"), click);
    CountingListener listener;
    RecordingButton button(7, &listener);
    button.SetRect(0, 0, 50, 20);
    button.SetButtonLocked(true);
    button.SetLocked(true);
    button.SetLocked(false);
    EXPECT_TRUE(button.IsLocked());
    EXPECT_EQ(button.GetState(), Button::StateDisabled);

    button.OnPointerDown(5, 5, 1);
    EXPECT_FALSE(button.GetPressedFlash());
    button.OnPointerUp(5, 5, 1);
    EXPECT_EQ(button.soundCalls, 0);
    EXPECT_EQ(listener.clicks, 0);
    button.Click();
    EXPECT_EQ(listener.clicks, 0);
}

TEST_F(ClassicButtonTest, ReleaseSoundDependsOnTheLockAndSilence)
{
    auto click = std::make_shared<Sound>("ButtonClick", 1, 1.0f, true);
    Sound disabled("Sounds/ClickDisabled", 1, 1.0f, true);
    ResourceHolder::GetShared().Add(StringT<char>("ButtonClick"), click);
    SharedClickDisabledSound::Set(&disabled);

    struct Case {
        bool widgetLocked;
        bool silent;
        int button;
        Sound* expected;
        int clicks;
        int lockedClicks;
    };
    const Case cases[] = {
        { false, false, 1, click.get(), 1, 0 },
        { true, false, 1, &disabled, 0, 1 },
        { true, true, 1, nullptr, 0, 1 },
        { false, true, 1, nullptr, 1, 0 },
        { false, false, 2, nullptr, 0, 0 }, // only the primary button counts
    };
    for (const Case& c : cases) {
        CountingListener listener;
        RecordingButton button(3, &listener);
        button.SetRect(0, 0, 50, 20);
        button.SetSilent(c.silent);
        button.OnPointerDown(5, 5, c.button);
        button.SetLocked(c.widgetLocked);
        button.OnPointerUp(5, 5, c.button);
        if (c.expected) {
            ASSERT_EQ(button.sounds.size(), 1u);
            EXPECT_EQ(button.sounds[0], c.expected);
        } else {
            EXPECT_TRUE(button.sounds.empty());
        }
        EXPECT_EQ(listener.clicks, c.clicks);
        EXPECT_EQ(listener.lockedClicks, c.lockedClicks);
    }
}

TEST_F(ClassicButtonTest, MissingClickSoundStillPlaysNothingSafely)
{
    RecordingButton button(3);
    button.OnPointerDown(1, 1, 1);
    button.OnPointerUp(1, 1, 1);
    ASSERT_EQ(button.sounds.size(), 1u);
    EXPECT_EQ(button.sounds[0], nullptr);
    Button plain(4); // without a sound player nothing is played at all
    plain.OnPointerDown(1, 1, 1);
    plain.OnPointerUp(1, 1, 1);
}

TEST_F(ClassicButtonTest, ClickSoundsGoToTheApplicationsSoundPlayer)
{
    auto click = std::make_shared<Sound>("ButtonClick", 1, 1.0f, true);
    ResourceHolder::GetShared().Add(StringT<char>("ButtonClick"), click);
    std::vector<Sound*> played;
    UIServices::Get().playSound = [&played](Sound* sound) { played.push_back(sound); };
    Button button(4);
    button.OnPointerDown(1, 1, 1);
    button.OnPointerUp(1, 1, 1);
    EXPECT_EQ(played, (std::vector<Sound*> { click.get() }));
}

TEST_F(ClassicButtonTest, ReleaseAfterLeavingAndComingBackSoundsButDoesNotClick)
{
    Widget layer;
    InstallTooltipLayer(layer);
    WidgetManager manager(nullptr);
    manager.OnScreenResized(400, 300);
    manager.AddChild(&layer);
    CountingListener listener;
    RecordingButton button(3, &listener);
    button.SetRect(100, 100, 60, 20);
    auto tip = std::make_unique<ToolTip>();
    tip->SetSize(40, 10);
    button.SetTooltip(std::move(tip));
    manager.AddChild(&button);

    button.OnPointerDown(5, 5, 1);
    button.OnPointerLeave();
    button.OnPointerEnter();
    button.OnPointerUp(5, 5, 1);
    EXPECT_EQ(button.soundCalls, 1);
    EXPECT_EQ(listener.clicks, 0);
    EXPECT_EQ(button.GetTooltip()->GetParent(), &layer);

    manager.RemoveAllChildren(false, true);
}

TEST_F(ClassicButtonTest, EvenPixelSnappingOnMobileDevices)
{
    struct Case {
        float in;
        float out;
    };
    const Case cases[] = { { 5.7f, 4 }, { -5.7f, -4 }, { 7.9f, 6 }, { -3.5f, -2 }, { 0.5f, 0 }, { 8.0f, 8 } };
    UIServices::Get().mobileDevice = true;
    Button button(1);
    EXPECT_TRUE(button.SnapsToEvenPixels());
    for (const Case& c : cases) {
        button.SetPosition(c.in, -c.in);
        EXPECT_EQ(button.GetX(), c.out) << c.in;
        EXPECT_EQ(button.GetY(), -c.out) << c.in;
    }
    UIServices::Get().mobileDevice = false;
    Button desktop(2);
    desktop.SetPosition(5.7f, -5.7f);
    EXPECT_EQ(desktop.GetX(), 5.7f);
}

TEST_F(ClassicButtonTest, ContentRectangleIsTheHitArea)
{
    Button button(1);
    button.SetRect(0, 0, 100, 50);
    struct Case {
        float x;
        float y;
        bool hit;
    };
    const Case withContent[] = { { 10, 10, true }, { 9.9f, 10, false }, { 69.9f, 39.9f, true }, { 70, 20, false },
                                 { 20, 40, false }, { 90, 45, false } };
    button.SetContentRect({ 10, 10, 60, 30 });
    for (const Case& c : withContent)
        EXPECT_EQ(button.HitTest(c.x, c.y), c.hit) << c.x << "," << c.y;
    button.SetContentRect({ 10, 10, 0, 30 });
    EXPECT_TRUE(button.HitTest(90, 45));
}

TEST_F(ClassicButtonTest, MetainfoReportsKindTitleTextAndFlags)
{
    auto font = Testing::MakeMonospaceFont();
    Button button(12);
    button.SetKind(6);
    button.SetLabel(u"Build", font, 0xFFFFFFFFu, 0);
    button.AddLabel(u"Now", font, 0xFFFFFFFFu, 0);
    button.SetChecked(true);
    NamedStrings detailed;
    button.WriteMetainfo(detailed, 1);
    EXPECT_EQ(detailed.strings["kind"], "BTNTYPE_ActionPanel");
    EXPECT_EQ(detailed.strings["title"], "Build");
    EXPECT_EQ(detailed.strings["text"], "Build\nNow\n");
    EXPECT_FALSE(detailed.bools["locked"]);
    EXPECT_TRUE(detailed.bools["checked"]);

    NamedStrings plain;
    button.WriteMetainfo(plain);
    EXPECT_EQ(plain.strings.count("text"), 0u);
    EXPECT_EQ(plain.strings["title"], "Build");

    Button other(1);
    other.SetKind(42);
    other.SetButtonLocked(true);
    NamedStrings bare;
    other.WriteMetainfo(bare, 1);
    EXPECT_EQ(bare.strings["kind"], "");
    EXPECT_EQ(bare.strings.count("title"), 0u);
    EXPECT_TRUE(bare.bools["locked"]);
}

TEST_F(ClassicButtonTest, LabelsReplaceOrAppendAndOneColourFillsEveryState)
{
    auto font = Testing::MakeMonospaceFont();
    Button button(1);
    button.AddLabel(u"a", font, LabelColors(), 15, 1, 2);
    button.AddLabel(u"b", font, 0xFF112233u, 3);
    ASSERT_EQ(button.GetLabels().size(), 2u);
    EXPECT_EQ(button.GetLabels()[0].colors[2], Colors[2]);
    EXPECT_EQ(button.GetLabels()[0].offsetY, 2.0f);
    for (uint32_t color : button.GetLabels()[1].colors)
        EXPECT_EQ(color, 0xFF112233u);
    button.SetLabel(u"c", font, 0xFF000000u, 0);
    ASSERT_EQ(button.GetLabels().size(), 1u);
    EXPECT_TRUE(button.GetLabels()[0].text == u"c");
}

TEST_F(ClassicButtonTest, CollectsStateImagesIconAndLabelFonts)
{
    const Image normal = bitmaps.Make(10, 10);
    const Image icon = bitmaps.Make(5, 5);
    Button button(1);
    button.SetAllStateImages(normal);
    button.SetIcon(icon, 0, 0, 0, 0);
    ResourceCollector set;
    button.CollectResources(set);
    EXPECT_TRUE(set.Contains(normal));
    EXPECT_TRUE(set.Contains(icon));
}

// ---- Hover effect, cursor and tooltip ----

TEST_F(ClassicButtonTest, HoverHighlightIsAttachedOnEnterAndRemovedOnLeave)
{
    int made = 0;
    UIServices::Get().hoverHighlightFactory = [&made] {
        ++made;
        return std::make_unique<NullEffect>();
    };
    Button button(1);
    button.OnPointerEnter();
    EXPECT_TRUE(button.HasHoverEffect());
    EXPECT_EQ(button.GetCanvasEffects()->GetCount(), 1u);
    button.OnPointerLeave();
    EXPECT_FALSE(button.HasHoverEffect());
    EXPECT_EQ(button.GetCanvasEffects()->GetCount(), 0u);

    UIServices::Get().hoverHighlight = false;
    button.OnPointerEnter();
    EXPECT_FALSE(button.HasHoverEffect());
    UIServices::Get().hoverHighlight = true;
    button.SetLocked(true);
    button.OnPointerEnter();
    EXPECT_FALSE(button.HasHoverEffect());
    EXPECT_EQ(made, 1);

    UIServices::Get().hoverHighlightFactory = [] { return std::unique_ptr<CanvasEffect>(); };
    button.SetLocked(false);
    button.OnPointerEnter(); // no such effect registered: nothing attached
    EXPECT_FALSE(button.HasHoverEffect());
}

TEST_F(ClassicButtonTest, CursorShowsTheButtonKindWhileOverAnEnabledButton)
{
    std::vector<UIServices::Cursor> cursors;
    UIServices::Get().setCursor = [&cursors](UIServices::Cursor cursor) { cursors.push_back(cursor); };
    Button button(1);
    button.OnPointerEnter();
    EXPECT_EQ(cursors, (std::vector { UIServices::Cursor::Button }));
    button.OnPointerLeave();
    EXPECT_EQ(cursors.back(), UIServices::Cursor::Default);
    button.SetLocked(true);
    button.OnPointerEnter();
    EXPECT_EQ(cursors.back(), UIServices::Cursor::Default);
    EXPECT_EQ(cursors.size(), 2u);

    UIServices::Get().setCursor = nullptr; // without an application the cursor is left alone
    button.SetLocked(false);
    button.OnPointerEnter();
    button.OnPointerLeave();
    EXPECT_EQ(cursors.size(), 2u);
}

TEST_F(ClassicButtonTest, TooltipIsPlacedAboveTheFaceAndKeptOnScreen)
{
    Widget layer;
    InstallTooltipLayer(layer);
    WidgetManager manager(nullptr);
    manager.OnScreenResized(400, 300);
    manager.AddChild(&layer);
    Widget panel;
    panel.SetRect(20, 30, 400, 200);
    manager.AddChild(&panel);

    struct Case {
        float buttonX;
        RectF content;
        float expectedX;
        float expectedY;
    };
    const Case cases[] = {
        { 100, { 10, 20, 60, 30 }, 20 + 100 + 40 - 25, 30 + 50 + 20 - 12 },
        { 100, { 0, 0, 0, 0 }, 20 + 100 + 50 - 25, 30 + 50 - 12 },
        { 370, { 0, 0, 0, 0 }, 400 - 50, 30 + 50 - 12 },    // moved left to end at the right edge
        { -60, { 0, 0, 0, 0 }, 0, 30 + 50 - 12 },           // and never past the left edge
        { 100.6f, { 0, 0, 0, 0 }, 145, 30 + 50 - 12 },       // floored
    };
    for (const Case& c : cases) {
        Button button(1);
        button.SetRect(c.buttonX, 50, 100, 40);
        button.SetContentRect(c.content);
        auto tip = std::make_unique<ToolTip>();
        tip->SetSize(50, 12);
        button.SetTooltip(std::move(tip));
        panel.AddChild(&button);
        button.ShowTooltip(true);
        ToolTip* shown = button.GetTooltip();
        ASSERT_EQ(shown->GetParent(), &layer) << c.buttonX;
        EXPECT_EQ(shown->GetX(), c.expectedX) << c.buttonX;
        EXPECT_EQ(shown->GetY(), c.expectedY) << c.buttonX;
        panel.RemoveChild(&button); // detaching takes the tooltip off at once
        EXPECT_EQ(shown->GetParent(), nullptr);
    }
    manager.RemoveAllChildren(false, true);
}

TEST_F(ClassicButtonTest, TooltipGoesTwoSecondsAfterTheClick)
{
    Widget layer;
    InstallTooltipLayer(layer);
    WidgetManager manager(nullptr);
    manager.OnScreenResized(400, 300);
    manager.AddChild(&layer);
    CountingListener listener;
    RecordingButton button(1, &listener);
    button.SetRect(100, 100, 60, 20);
    button.SetTooltip(std::make_unique<ToolTip>());
    manager.AddChild(&button);

    button.OnPointerDown(5, 5, 1);
    button.OnPointerUp(5, 5, 1);
    EXPECT_EQ(listener.clicks, 1);
    ToolTip* tip = button.GetTooltip();
    ASSERT_EQ(tip->GetParent(), &layer);
    EXPECT_TRUE(tip->IsHidePending());
    manager.Update(1.5f);
    EXPECT_EQ(tip->GetParent(), &layer);
    manager.Update(0.6f);
    EXPECT_EQ(tip->GetParent(), nullptr);

    manager.RemoveAllChildren(false, true);
}

TEST_F(ClassicButtonTest, TooltipNeedsTheGameAManagerAndATooltip)
{
    Widget layer;
    WidgetManager manager(nullptr);
    manager.AddChild(&layer);
    Button button(1);
    button.SetTooltip(std::make_unique<ToolTip>());
    manager.AddChild(&button);
    button.ShowTooltip(true); // no game
    EXPECT_EQ(button.GetTooltip()->GetParent(), nullptr);

    InstallTooltipLayer(layer);
    Button detached(2);
    detached.SetTooltip(std::make_unique<ToolTip>());
    detached.ShowTooltip(true); // no manager
    EXPECT_EQ(detached.GetTooltip()->GetParent(), nullptr);
    Button bare(3);
    manager.AddChild(&bare);
    bare.ShowTooltip(true); // no tooltip: nothing happens
    bare.ShowTooltip(false);
    manager.RemoveAllChildren(false, true);
}

// ---- Drawing ----

TEST_F(ClassicButtonTest, PressedButtonShrinksAboutItsCentre)
{
    RecordingButton button(1);
    button.SetAllStateImages(bitmaps.Make(100, 40));
    button.OnPointerDown(5, 5, 1);
    Canvas canvas(nullptr, nullptr);
    button.Draw(canvas);
    const Paint* image = button.Find("image");
    ASSERT_NE(image, nullptr);
    EXPECT_FLOAT_EQ(image->scale.x, 0.95f);
    EXPECT_FLOAT_EQ(image->scale.y, 0.95f);
    EXPECT_FLOAT_EQ(image->origin.x, 50.0f * 0.05f);
    EXPECT_FLOAT_EQ(image->origin.y, 20.0f * 0.05f);
    EXPECT_EQ(canvas.GetStateDepth(), 0);

    button.paints.clear();
    button.SetPressScaleEnabled(false);
    button.Draw(canvas);
    EXPECT_FLOAT_EQ(button.Find("image")->scale.x, 1.0f);
}

TEST_F(ClassicButtonTest, PressedWithoutPressedImageTintsTheFaceButNotTheLabels)
{
    RecordingButton button(1);
    button.SetStateImages({ bitmaps.Make(100, 40), Image(), Image(), Image() });
    button.SetIcon(bitmaps.Make(8, 8), 0, 0, 0, 0);
    button.SetLabel(u"Go", Testing::MakeMonospaceFont(), LabelColors(), 15);
    button.SetPressedFlash(true);
    Canvas canvas(nullptr, nullptr);
    button.Draw(canvas);
    EXPECT_EQ(Hex(button.Find("image")->argb), "FFC8C8C8");
    EXPECT_EQ(Hex(button.Find("icon")->argb), "FFC8C8C8");
    EXPECT_EQ(button.Find("label")->argb, Colors[Button::StatePressed]);
    EXPECT_FALSE(button.GetPressedFlash()); // one frame only

    button.paints.clear();
    button.Draw(canvas);
    EXPECT_EQ(Hex(button.Find("image")->argb), "FFFFFFFF");
    EXPECT_EQ(button.Find("label")->argb, Colors[Button::StateNormal]);
}

TEST_F(ClassicButtonTest, DisabledLooks)
{
    const Image normal = Shared("Images/Hud/Button_normal", 120, 50);
    const Image disabledArt = Shared("Images/Hud/Button_disabled", 120, 50);
    const Image icon = bitmaps.Make(8, 8);
    auto font = Testing::MakeMonospaceFont();

    // Dedicated disabled art: drawn as it is, only the icon is greyed.
    RecordingButton kind6(1);
    kind6.SetKind(6);
    kind6.SetIcon(icon, 0, 0, 0, 0);
    kind6.SetLabel(u"Go", font, LabelColors(), 15);
    kind6.SetLocked(true);
    Canvas canvas(nullptr, nullptr);
    kind6.Draw(canvas);
    EXPECT_TRUE(*kind6.Find("image")->image == disabledArt);
    EXPECT_EQ(Hex(kind6.Find("image")->argb), "FFFFFFFF");
    EXPECT_EQ(kind6.Find("image")->drawMode & 4, 0);
    EXPECT_EQ(kind6.Find("icon")->drawMode & 4, 4);
    EXPECT_EQ(kind6.Find("label")->argb, Colors[Button::StateDisabled]);
    EXPECT_EQ(kind6.Find("label")->drawMode & 4, 0);

    // One image for everything: the whole face but the labels goes grey.
    RecordingButton single(2);
    single.SetAllStateImages(normal);
    single.SetIcon(icon, 0, 0, 0, 0);
    single.SetLabel(u"Go", font, LabelColors(), 15);
    single.SetLocked(true);
    single.Draw(canvas);
    EXPECT_EQ(single.Find("image")->drawMode & 4, 4);
    EXPECT_EQ(single.Find("icon")->drawMode & 4, 4);
    EXPECT_EQ(single.Find("label")->drawMode & 4, 0);

    single.paints.clear();
    single.SetGreyWhenDisabled(false);
    single.Draw(canvas);
    EXPECT_EQ(single.Find("image")->drawMode & 4, 0);
    EXPECT_EQ(single.Find("icon")->drawMode & 4, 0);
    EXPECT_EQ(canvas.GetStateDepth(), 0);
}

TEST_F(ClassicButtonTest, EmptyStateImagesFallBackToTheNormalImage)
{
    WidgetManager manager(nullptr);
    manager.OnScreenResized(400, 300);
    manager.SetTouchMode(false);
    const Image normal = bitmaps.Make(50, 20);
    RecordingButton button(1);
    button.SetStateImages({ normal, bitmaps.Make(50, 20), Image(), Image() });
    manager.AddChild(&button);
    Hover(manager, button);
    ASSERT_EQ(button.GetState(), Button::StateHover);
    Canvas canvas(nullptr, nullptr);
    button.Draw(canvas);
    EXPECT_TRUE(*button.Find("image")->image == normal);
    EXPECT_EQ(Hex(button.Find("image")->argb), "FFFFFFFF");
    manager.RemoveChild(&button);
}

TEST_F(ClassicButtonTest, AlphaFadesImagesIconAndLabels)
{
    RecordingButton button(1);
    button.SetAllStateImages(bitmaps.Make(50, 20));
    button.SetIcon(bitmaps.Make(8, 8), 0, 0, 0, 0);
    button.SetLabel(u"Go", Testing::MakeMonospaceFont(), 0xFF123456u, 15);
    struct Case {
        float alpha;
        const char* image;
        const char* label;
    };
    const Case cases[] = { { 0.5f, "7FFFFFFF", "7F123456" }, { 0.0f, "00FFFFFF", "00123456" },
                           { 1.5f, "FFFFFFFF", "FF123456" } };
    Canvas canvas(nullptr, nullptr);
    for (const Case& c : cases) {
        button.paints.clear();
        button.SetAlpha(c.alpha);
        button.Draw(canvas);
        EXPECT_EQ(Hex(button.Find("image")->argb), c.image) << c.alpha;
        EXPECT_EQ(Hex(button.Find("icon")->argb), c.image) << c.alpha;
        EXPECT_EQ(Hex(button.Find("label")->argb), c.label) << c.alpha;
    }
}

TEST_F(ClassicButtonTest, IconIsAlignedInTheFaceAndScaledAboutItsCorner)
{
    RecordingButton button(1);
    button.SetAllStateImages(bitmaps.Make(100, 60));
    button.SetContentRect({ 10, 5, 80, 40 });
    button.SetIcon(bitmaps.Make(20, 10), 0.5f, 1.0f, 3.7f, -1.2f);
    button.SetIconScale(2.0f);
    Canvas canvas(nullptr, nullptr);
    button.Draw(canvas);
    const Paint* icon = button.Find("icon");
    ASSERT_NE(icon, nullptr);
    // x = trunc((80 - 40) * 0.5 + 10 + 3.7) = 33; y = trunc((40 - 20) * 1 + 5 - 1.2) = 23
    EXPECT_EQ(icon->rect.x, 33.0f);
    EXPECT_EQ(icon->rect.y, 23.0f);
    EXPECT_FLOAT_EQ(icon->scale.x, 2.0f);
    EXPECT_FLOAT_EQ(icon->origin.x, 33.0f - 33.0f * 2.0f);
}

TEST_F(ClassicButtonTest, ImageStretchAndButtonScale)
{
    RecordingButton button(1);
    button.SetAllStateImages(bitmaps.Make(100, 60));
    button.SetLabel(u"Go", Testing::MakeMonospaceFont(), 0xFFFFFFFFu, 15);
    button.SetScale(0.5f, 0, 0);
    button.SetImageStretch(2.0f);
    Canvas canvas(nullptr, nullptr);
    button.Draw(canvas);
    EXPECT_FLOAT_EQ(button.Find("image")->scale.x, 1.0f); // 0.5 * 2
    EXPECT_FLOAT_EQ(button.Find("image")->scale.y, 0.25f);
    EXPECT_FLOAT_EQ(button.Find("label")->scale.x, 0.5f); // labels scale with the button
}

TEST_F(ClassicButtonTest, LabelAreaAndOffsets)
{
    auto font = Testing::MakeMonospaceFont();
    struct Case {
        RectF labelRect;
        RectF content;
        int kind;
        bool pressed;
        RectF expected;
    };
    const Case cases[] = {
        { {}, {}, 0, false, { 3, 4, 100, 60 } },
        { {}, { 10, 5, 80, 40 }, 0, false, { 13, 9, 80, 40 } },
        { { 1, 2, 30, 10 }, { 10, 5, 80, 40 }, 0, false, { 4, 6, 30, 10 } },
        { {}, { 10, 5, 80, 40 }, 1, true, { 13, 11, 80, 40 } }, // the medium look sinks by 2
        { {}, { 10, 5, 80, 40 }, 1, false, { 13, 9, 80, 40 } },
        { {}, { 10, 5, 80, 40 }, 2, true, { 13, 9, 80, 40 } },
    };
    Canvas canvas(nullptr, nullptr);
    for (const Case& c : cases) {
        RecordingButton button(1);
        button.SetKind(c.kind);
        button.SetRect(0, 0, 100, 60);
        button.SetLabelRect(c.labelRect);
        button.SetContentRect(c.content);
        button.SetLabel(u"Go", font, 0xFFFFFFFFu, 15, 3, 4);
        if (c.pressed)
            button.OnPointerDown(20, 20, 1);
        button.DrawLabels(canvas, button.GetState());
        ASSERT_NE(button.Find("label"), nullptr);
        EXPECT_EQ(button.Find("label")->rect, c.expected) << c.kind << " " << c.pressed;
    }
}

TEST_F(ClassicButtonTest, ButtonLockHidesLabelsAndFontlessLabelsAreSkipped)
{
    RecordingButton button(1);
    button.SetRect(0, 0, 100, 60);
    button.AddLabel(u"none", nullptr, 0xFFFFFFFFu, 15);
    button.AddLabel(u"Go", Testing::MakeMonospaceFont(), 0xFFFFFFFFu, 15);
    Canvas canvas(nullptr, nullptr);
    button.DrawLabels(canvas, 0);
    EXPECT_EQ(button.paints.size(), 1u);
    button.paints.clear();
    button.SetButtonLocked(true);
    button.Draw(canvas);
    EXPECT_EQ(button.Find("label"), nullptr);
}

TEST_F(ClassicButtonTest, FittingBreaksLongLabelsAndScalesEachLineToNinetyPercent)
{
    auto font = Testing::MakeMonospaceFont();
    // 50 characters of 6 pixels: 300 wide in an area 200 wide, breaking into
    // a first line wider than 180, so the lines must shrink.
    const StringT<char16_t> text(u"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa bbbbbbbbbbbbbbbbbb");
    ASSERT_EQ(font->MeasureTextWidth(text.c_str(), text.Size()), 300.0f);
    RecordingButton button(1);
    button.SetRect(0, 0, 200, 100);
    button.SetFitLabels(true);
    button.SetLabel(text, font, 0xFFFFFFFFu, 15);
    Canvas canvas(nullptr, nullptr);
    button.DrawLabels(canvas, 0);
    Array<TextLine> lines;
    const int32_t count = font->BreakLines(text.c_str(), text.Size(), 200.0f, lines, false);
    ASSERT_GT(count, 1);
    float widest = 0.0f;
    for (int32_t i = 0; i < count; ++i) {
        EXPECT_LE(lines[i].width, 200.0f);
        widest = std::max(widest, lines[i].width);
    }
    const Paint* label = button.Find("label");
    ASSERT_NE(label, nullptr);
    ASSERT_GT(widest, 180.0f);
    EXPECT_FLOAT_EQ(label->scale.x, 180.0f / widest);
    const float gap = font->GetMetrics().vspacing;
    EXPECT_EQ(label->rect, (RectF { 0, -gap, 200, 100 + gap }));
    EXPECT_EQ(label->spacing, gap);

    // Without wrapping it stays one line, drawn at the centre point.
    button.paints.clear();
    button.SetWrapWhenFitting(false);
    button.DrawLabels(canvas, 0);
    ASSERT_NE(button.Find("labelAt"), nullptr);
    EXPECT_NEAR(button.Find("labelAt")->scale.x, 180.0f / 300.0f, 1e-5f);
}

TEST_F(ClassicButtonTest, FittingKeepsSlightlyLongLabelsOnOneLine)
{
    auto font = Testing::MakeMonospaceFont();
    const StringT<char16_t> text(u"aaaa bbbb cccc dddd eeeee ffff gggg"); // 35 characters: 210 wide
    const float width = font->MeasureTextWidth(text.c_str(), text.Size());
    RecordingButton button(1);
    button.SetRect(0, 0, 200, 50);
    button.SetContentRect({ 11, 3, 190, 40 });
    button.SetFitLabels(true);
    button.SetLabel(text, font, 0xFFFFFFFFu, 15);
    Canvas canvas(nullptr, nullptr);
    button.DrawLabels(canvas, 0);
    const Paint* label = button.Find("labelAt");
    ASSERT_NE(label, nullptr);
    EXPECT_NEAR(label->scale.x, 190.0f * 0.9f / width, 1e-5f);
    EXPECT_EQ(label->rect.x, 106.0f); // trunc(95 + 11)
    EXPECT_EQ(label->rect.y, 23.0f);  // trunc(20 + 3)

    // A label that fits is drawn in its rectangle unscaled.
    button.paints.clear();
    button.SetLabel(u"Go", font, 0xFFFFFFFFu, 15);
    button.DrawLabels(canvas, 0);
    ASSERT_NE(button.Find("label"), nullptr);
    EXPECT_FLOAT_EQ(button.Find("label")->scale.x, 1.0f);
}

TEST_F(ClassicButtonTest, FittingAlsoShrinksToTheAreaHeight)
{
    auto font = Testing::MakeMonospaceFont();
    const StringT<char16_t> text(u"Go"); // 12 wide, 12 high
    RecordingButton button(1);
    button.SetRect(0, 0, 100, 6);
    button.SetFitLabels(true);
    button.SetLabel(text, font, 0xFFFFFFFFu, 15);
    Canvas canvas(nullptr, nullptr);
    button.DrawLabels(canvas, 0);
    ASSERT_NE(button.Find("labelAt"), nullptr);
    EXPECT_FLOAT_EQ(button.Find("labelAt")->scale.y, 6.0f / font->GetLinesHeight(1));
}

TEST_F(ClassicButtonTest, ChangingAFittedLabelAfterADrawBreaksTheNewText)
{
    auto font = Testing::MakeMonospaceFont();
    RecordingCanvas::Watch(*font);
    RecordingCanvas recording;
    Button button(1);
    button.SetRect(0, 0, 120, 64);
    button.SetFitLabels(true);
    // Every text wraps in the 120-pixel area; the second has the first's
    // length, so it may well take over the first's storage.
    const char16_t* const texts[] = {
        u"Send a gift to your neighbour",
        u"Claim the prize from neighbour",
        u"Collect the reward today",
        u"Go",
    };
    for (const char16_t* text : texts) {
        const StringT<char16_t> label(text);
        button.SetLabel(label, font, 0xFFFFFFFFu, 15);
        // Two draws: the second draws from whatever the first kept.
        for (int frame = 0; frame < 2; ++frame) {
            recording.Clear();
            button.DrawLabels(recording.GetCanvas(), 0);
            Array<TextLine> lines;
            font->BreakLines(label.c_str(), label.Size(), 120.0f, lines, false);
            std::u16string expected;
            for (const TextLine& line : lines) {
                if (!expected.empty())
                    expected += u'\n';
                expected.append(line.text, static_cast<size_t>(line.count));
            }
            const auto drawn = recording.OfKind(Testing::CanvasCall::Kind::Text);
            ASSERT_EQ(drawn.size(), 1u) << frame;
            EXPECT_TRUE(drawn.front()->text == expected) << frame;
        }
    }

    // A new box breaks the same label again: 60 pixels wide gives more lines.
    const StringT<char16_t> label(texts[0]);
    button.SetLabel(label, font, 0xFFFFFFFFu, 15);
    button.DrawLabels(recording.GetCanvas(), 0);
    button.SetRect(0, 0, 60, 64);
    recording.Clear();
    button.DrawLabels(recording.GetCanvas(), 0);
    Array<TextLine> wide;
    Array<TextLine> narrow;
    font->BreakLines(label.c_str(), label.Size(), 120.0f, wide, false);
    font->BreakLines(label.c_str(), label.Size(), 60.0f, narrow, false);
    ASSERT_GT(narrow.Count(), wide.Count());
    const auto drawn = recording.OfKind(Testing::CanvasCall::Kind::Text);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(std::count(drawn.front()->text.begin(), drawn.front()->text.end(), u'\n'), narrow.Count() - 1);
}

TEST_F(ClassicButtonTest, DebugOutlineFollowsTheSwitch)
{
    RecordingButton button(1);
    button.SetRect(0, 0, 100, 60);
    Canvas canvas(nullptr, nullptr);
    button.Draw(canvas);
    EXPECT_EQ(button.Find("outline"), nullptr);
    UIServices::Get().widgetDebugDraw = true;
    button.SetContentRect({ 5, 6, 70, 30 });
    button.Draw(canvas);
    ASSERT_NE(button.Find("outline"), nullptr);
    EXPECT_EQ(button.Find("outline")->rect, (RectF { 5, 6, 70, 30 }));
    EXPECT_EQ(button.Find("outline")->argb, 0xFFFFFFFFu);
}

TEST_F(ClassicButtonTest, ShineStripesShowDuringTheFirstQuarterOfEachTurn)
{
    Widget parent;
    parent.SetRect(30, 40, 300, 200);
    Button button(1);
    button.SetRect(10, 20, 200, 50);
    button.SetContentRect({ 5, 10, 100, 40 });
    parent.AddChild(&button);
    struct Case {
        uint32_t timeMs;
        uint32_t alpha;
    };
    const Case cases[] = {
        { 250, 25 },  // v = 2 sin(30 degrees) = 1: 10 % of full
        { 375, 36 },  // 45 degrees: 0.1414
        { 1000, 0 },  // second quarter: hidden
        { 2000, 0 },  // negative sine: hidden
        { 3250, 25 }, // the next turn
    };
    for (const Case& c : cases) {
        Canvas canvas(nullptr, nullptr);
        canvas.PushState();
        button.DrawShine(canvas, c.timeMs);
        // The root's own position is not part of screen coordinates.
        EXPECT_EQ(canvas.GetClipRect(), (RectF { 15, 34, 100, 36 })) << c.timeMs;
        EXPECT_EQ(canvas.GetDrawMode(), 3);
        const auto& rects = canvas.GetPendingRects();
        ASSERT_EQ(rects.size(), 3u);
        for (const auto& rect : rects)
            EXPECT_EQ(rect.color, (c.alpha << 24) | 0xFFFFFFu) << c.timeMs;
        canvas.PopState();
    }
    parent.RemoveChild(&button);
}
