#include "engine/ui/Button.h"

#include "engine/core/Array.h"
#include "engine/core/MetainfoSink.h"
#include "engine/render/Canvas.h"
#include "engine/resources/Bitmap.h"
#include "engine/resources/Font.h"
#include "engine/resources/ResourceCollector.h"
#include "engine/resources/ResourceHolder.h"
#include "engine/resources/SharedButtonImages.h"
#include "engine/resources/SharedClickDisabledSound.h"
#include "engine/resources/SharedInterfaceImages.h"
#include "engine/resources/Sound.h"
#include "engine/resources/TextLayout.h"
#include "engine/text/Encoding.h"
#include "engine/time/Timer.h"
#include "engine/ui/DynamicInterface.h"
#include "engine/ui/ToolTip.h"
#include "engine/ui/UIServices.h"
#include "engine/ui/UIWidgetImage.h"
#include "engine/ui/WidgetManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Kest {

namespace {

// Where a kind's state images come from.
enum class KindImages {
    Unchanged,
    Named,  // four shared images by name; null leaves the state empty
    Bands,  // one shared texture cut into four bands
};

// Where a kind's content rectangle comes from.
enum class KindRect {
    Unchanged,
    Fixed,       // desktop or mobile rectangle of the row
    FriendFrame, // 0, 0 and the size of the shared friend frame image
    OwnSize,     // 0, 0 and the button's size after the resize
};

struct KindRow {
    const char* name;
    KindImages images;
    const char* sources[4];
    KindRect rect;
    RectF desktop;
    RectF mobile;
};

constexpr const char* FriendFrameImage = "Images/Interface/FriendPanel/FriendFrame";
constexpr const char* ButtonClickSound = "ButtonClick";

const KindRow Kinds[Button::KindCount] = {
    { "BTNTYPE_None", KindImages::Unchanged, {}, KindRect::Unchanged, {}, {} },
    { "BTNTYPE_Medium", KindImages::Unchanged, {}, KindRect::Fixed, { 8, 20, 126, 41 }, { 28, 34, 157, 51 } },
    { "BTNTYPE_Default", KindImages::Named,
      { "Images/Interface/Buttons/IlluminateButton_normal", "Images/Interface/Buttons/IlluminateButton_pressed",
        "Images/Interface/Buttons/IlluminateButton_disabled", "Images/Interface/Buttons/IlluminateButton_over" },
      KindRect::Fixed, { 6, 20, 130, 41 }, { 8, 34, 198, 51 } },
    { "BTNTYPE_Find", KindImages::Bands, { "Images/Interface/GoalInfoDialog/FindButton" }, KindRect::Fixed,
      { 10, 16, 127, 40 }, { 23, 28, 127, 40 } },
    { "BTNTYPE_GoalBuy", KindImages::Bands, { "Images/Interface/GoalInfoDialog/BuyButton" }, KindRect::Fixed,
      { 10, 16, 127, 40 }, { 23, 28, 127, 40 } },
    { "BTNTYPE_BigBay", KindImages::Bands, { "Images/Interface/Buttons/BigBuyButton" }, KindRect::Fixed,
      { 10, 18, 173, 35 }, { 16, 36, 316, 60 } },
    { "BTNTYPE_ActionPanel", KindImages::Named,
      { "Images/Hud/Button_normal", nullptr, "Images/Hud/Button_disabled", nullptr }, KindRect::Fixed,
      { 22, 6, 152, 42 }, { 25, 9, 225, 60 } },
    { "BTNTYPE_Upgrade", KindImages::Named,
      { "Images/Hud/ButtonUpgrade_normal", nullptr, "Images/Hud/ButtonUpgrade_disabled", nullptr }, KindRect::Fixed,
      { 20, 8, 156, 38 }, { 28, 10, 220, 56 } },
    { "BTNTYPE_NormalSuperSmall", KindImages::Named,
      { "Images/Interface/Buttons/NormalSuperSmall/ButtonSuperSmall_normal",
        "Images/Interface/Buttons/NormalSuperSmall/ButtonSuperSmall_pressed",
        "Images/Interface/Buttons/NormalSuperSmall/ButtonSuperSmall_disabled", nullptr },
      KindRect::Fixed, { 20, 8, 114, 38 }, { 28, 10, 220, 56 } },
    { "BTNTYPE_NormalGreenSuperSmall", KindImages::Named,
      { "Images/Interface/Buttons/NormalSuperSmall/ButtonGreenSuperSmall_normal",
        "Images/Interface/Buttons/NormalSuperSmall/ButtonGreenSuperSmall_pressed",
        "Images/Interface/Buttons/NormalSuperSmall/ButtonGreenSuperSmall_disabled", nullptr },
      KindRect::Fixed, { 20, 8, 114, 38 }, { 28, 10, 220, 56 } },
    { "BTNTYPE_GreenSmall", KindImages::Named,
      { "Images/Interface/Buttons/DemolishRequestDialog/ButtonGreen", nullptr, nullptr, nullptr }, KindRect::Fixed,
      { 17, 6, 114, 38 }, { 0, 0, 214, 76 } },
    { "BTNTYPE_RedSmall", KindImages::Named,
      { "Images/Interface/Buttons/DemolishRequestDialog/ButtonRed", nullptr, nullptr, nullptr }, KindRect::Fixed,
      { 17, 6, 114, 38 }, { 0, 0, 214, 76 } },
    { "BTNTYPE_AddFriend", KindImages::Named,
      { "Images/Interface/FriendPanel/AddFriendButton_normal", "Images/Interface/FriendPanel/AddFriendButton_pressed",
        "Images/Interface/FriendPanel/NewFriendSubstrate", "Images/Interface/FriendPanel/GreenPlus" },
      KindRect::FriendFrame, {}, {} },
    { "BTNTYPE_HScrollArrowLeft", KindImages::Named,
      { "Images/Interface/Buttons/ScrollBtnLeft_normal", nullptr, nullptr, nullptr }, KindRect::Fixed,
      { 0, 2, 25, 100 }, { 0, 2, 50, 207 } },
    { "BTNTYPE_HScrollArrowRight", KindImages::Named,
      { "Images/Interface/Buttons/ScrollBtnRight_normal", nullptr, nullptr, nullptr }, KindRect::Fixed,
      { 0, 2, 25, 100 }, { 0, 2, 50, 207 } },
    { "BTNTYPE_LargeCyan", KindImages::Named,
      { "Images/Interface/Buttons/CyanButton_normal", "Images/Interface/Buttons/CyanButton_pressed",
        "Images/Interface/Buttons/CyanButton_disabled", "Images/Interface/Buttons/CyanButton_over" },
      KindRect::Fixed, { 9, 20, 177, 40 }, { 9, 20, 176, 40 } },
    { "BTNTYPE_LargeOrange", KindImages::Named,
      { "Images/Interface/Buttons/OrangeButton_normal", "Images/Interface/Buttons/OrangeButton_pressed",
        "Images/Interface/Buttons/OrangeButton_disabled", "Images/Interface/Buttons/OrangeButton_over" },
      KindRect::Fixed, { 9, 20, 177, 40 }, { 9, 20, 176, 40 } },
    // The round orange look shows its pressed art at rest and the other way round.
    { "BTNTYPE_RoundLargeOrange", KindImages::Named,
      { "Images/Interface/Buttons/ButtonPremiumUpgrade_pressed", "Images/Interface/Buttons/ButtonPremiumUpgrade_normal",
        "Images/Interface/Buttons/ButtonPremiumUpgrade_disabled", nullptr },
      KindRect::Fixed, { 21, 6, 186, 40 }, { 24, 10, 226, 60 } },
    { "BTNTYPE_DialogClose", KindImages::Named,
      { "Images/Hud/CloseDialog_normal", "Images/Hud/CloseDialog_pressed", nullptr, nullptr }, KindRect::OwnSize, {},
      {} },
    { "BTNTYPE_ArrowUp", KindImages::Named,
      { "Images/Hud/GoalArrowUp_normal", "Images/Hud/GoalArrowUp_pressed", nullptr, nullptr }, KindRect::Fixed,
      { 6, 6, 56, 30 }, { 6, 6, 56, 30 } },
    { "BTNTYPE_ArrowDown", KindImages::Named,
      { "Images/Hud/GoalArrowDown_normal", "Images/Hud/GoalArrowDown_pressed", nullptr, nullptr }, KindRect::Fixed,
      { 6, 6, 56, 30 }, { 6, 6, 56, 30 } },
};

// The shared art is split over two preload lists; a name lives in one of them.
Image FindSharedImage(const char* name)
{
    if (!name)
        return Image();
    const StringT<char> key(name);
    const Image& image = SharedInterfaceImages::Get().FindImage(key);
    if (!image.IsEmpty())
        return image;
    return SharedButtonImages::Get().FindImage(key);
}

uint8_t AlphaByte(float alpha)
{
    // Clamped: an owner that overshoots 1 must not wrap around to transparent.
    const float value = std::trunc(alpha * 255.0f);
    return static_cast<uint8_t>(std::clamp(value, 0.0f, 255.0f));
}

uint32_t WithAlpha(uint32_t argb, uint8_t alpha)
{
    return (argb & 0x00FFFFFFu) | (static_cast<uint32_t>(alpha) << 24);
}

// Even whole number toward zero: 7.9 -> 6, -3.5 -> -2, 0.5 -> 0.
float SnapEven(float value)
{
    int32_t whole = static_cast<int32_t>(value);
    if (whole % 2 != 0)
        whole += whole > 0 ? -1 : 1;
    return static_cast<float>(whole);
}

}

Button::Button(int id, ButtonListener* listener)
    : NamedWidget<ButtonBase, void>(id, listener)
{
    SetStateImagesFromTexture(nullptr, false);
    m_dynamicInterface = std::make_unique<DynamicInterface>();
    m_snapToEvenPixels = UIServices::Get().mobileDevice;
}

Button::~Button()
{
    m_dynamicInterface.reset();
    if (m_tooltip) {
        m_tooltip->DetachFromParent();
        m_tooltip.reset();
    }
    m_hoverEffectToken.reset();
}

const char* Button::GetKindName(int kind)
{
    return kind >= 0 && kind < KindCount ? Kinds[kind].name : "";
}

void Button::SetKind(int kind)
{
    m_kind = kind;
    if (kind < 0 || kind >= KindCount)
        return;
    const KindRow& row = Kinds[kind];
    if (row.images == KindImages::Named) {
        StateImages images;
        for (size_t i = 0; i < images.size(); ++i)
            images[i] = FindSharedImage(row.sources[i]);
        SetStateImages(images);
    } else if (row.images == KindImages::Bands) {
        SetStateImagesFromTexture(SharedInterfaceImages::Get().FindTexture(StringT<char>(row.sources[0])), true);
    }
    switch (row.rect) {
    case KindRect::Unchanged:
        break;
    case KindRect::Fixed:
        m_contentRect = UIServices::Get().mobileDevice ? row.mobile : row.desktop;
        break;
    case KindRect::FriendFrame: {
        const Image frame = FindSharedImage(FriendFrameImage);
        m_contentRect = { 0.0f, 0.0f, frame.GetFullWidth(), frame.GetFullHeight() };
        break;
    }
    case KindRect::OwnSize:
        m_contentRect = { 0.0f, 0.0f, GetWidth(), GetHeight() };
        break;
    }
}

void Button::SetLabel(StringT<char16_t> text, std::shared_ptr<Font> font, const std::array<uint32_t, 4>& colors,
                      int32_t align, float offsetX, float offsetY)
{
    m_labels.clear();
    m_labelLayouts.clear();
    AddLabel(std::move(text), std::move(font), colors, align, offsetX, offsetY);
}

void Button::SetLabel(StringT<char16_t> text, std::shared_ptr<Font> font, uint32_t color, int32_t align,
                      float offsetX, float offsetY)
{
    m_labels.clear();
    m_labelLayouts.clear();
    AddLabel(std::move(text), std::move(font), color, align, offsetX, offsetY);
}

void Button::AddLabel(StringT<char16_t> text, std::shared_ptr<Font> font, const std::array<uint32_t, 4>& colors,
                      int32_t align, float offsetX, float offsetY)
{
    Label label;
    label.text = std::move(text);
    label.font = std::move(font);
    label.colors = colors;
    label.align = align;
    label.offsetX = offsetX;
    label.offsetY = offsetY;
    m_labels.push_back(std::move(label));
    // Growing the list may move the texts the kept lines point into.
    for (LabelLayout& layout : m_labelLayouts) {
        layout.broken = false;
        layout.fitted = false;
    }
    m_labelLayouts.resize(m_labels.size());
}

void Button::AddLabel(StringT<char16_t> text, std::shared_ptr<Font> font, uint32_t color, int32_t align,
                      float offsetX, float offsetY)
{
    AddLabel(std::move(text), std::move(font), std::array<uint32_t, 4> { color, color, color, color }, align, offsetX,
             offsetY);
}

int Button::GetState() const
{
    if (IsLocked() || m_buttonLocked)
        return StateDisabled;
    if (m_checked || m_pressedFlash || (IsPressed() && IsHovered()))
        return StatePressed;
    if (IsHovered() && GetManager() && !GetManager()->IsTouchMode())
        return StateHover;
    return StateNormal;
}

void Button::SetStateImages(const StateImages& images)
{
    m_stateImages = images;
    m_noDisabledImage = m_stateImages[StateDisabled].IsEmpty();
    ResizeToNormalImage();
}

void Button::SetAllStateImages(const Image& image)
{
    m_stateImages = { image, image, image, image };
    m_noDisabledImage = true;
    ResizeToNormalImage();
}

void Button::SetNormalAndPressedImages(const std::array<Image, 2>& images)
{
    m_stateImages = { images[0], images[1], images[0], images[0] };
    m_noDisabledImage = true;
    ResizeToNormalImage();
}

void Button::SetStateImagesFromTexture(Bitmap* texture, bool strip)
{
    if (!texture || !strip) {
        const Image whole = Image::FromBitmap(texture);
        m_stateImages = { whole, whole, whole, whole };
        m_noDisabledImage = true;
        ResizeToNormalImage();
        return;
    }
    const float scale = texture->GetScale() > 0.0f ? texture->GetScale() : 1.0f;
    const float width = std::trunc(static_cast<float>(texture->GetWidth()) / scale);
    const float band = std::trunc(static_cast<float>(texture->GetHeight() / 4) / scale);
    for (size_t i = 0; i < m_stateImages.size(); ++i)
        m_stateImages[i] = Image::FromBitmapRect(texture, 0.0f, static_cast<float>(i) * band, width, band);
    m_noDisabledImage = false;
    SetSize(width, band);
}

void Button::SetStateImagesFromTextureRect(Bitmap* texture, const RectF& rect, bool reuseThirdBand)
{
    const float x = std::trunc(rect.x);
    const float y = std::trunc(rect.y);
    const float w = std::trunc(rect.width);
    const float h = std::trunc(rect.height);
    // The rectangle is in texture pixels; images are made in logical units.
    const float scale = texture && texture->GetScale() > 0.0f ? texture->GetScale() : 1.0f;
    for (size_t i = 0; i < m_stateImages.size(); ++i) {
        const float band = (reuseThirdBand && i == StateHover) ? 2.0f : static_cast<float>(i);
        m_stateImages[i] = Image::FromBitmapRect(texture, x / scale, (y + band * h) / scale, w / scale, h / scale);
    }
    m_noDisabledImage = reuseThirdBand;
    if (texture)
        SetSize(w, h);
}

void Button::SetIcon(const Image& icon, float alignX, float alignY, float offsetX, float offsetY)
{
    m_icon = icon;
    m_iconAlign = { alignX, alignY };
    m_iconOffset = { offsetX, offsetY };
}

void Button::SetScale(float scale, float pivotX, float pivotY)
{
    m_scale = scale;
    m_scalePivot = { pivotX, pivotY };
}

void Button::SetChecked(bool checked)
{
    if (checked == m_checked)
        return;
    m_checked = checked;
    SetHitTestable(!checked);
    // The pointer over it must stop counting as hover over a button that no
    // longer takes input.
    if (checked && IsHovered() && GetManager())
        GetManager()->RefreshHover();
}

void Button::SetTooltip(std::unique_ptr<ToolTip> tooltip)
{
    if (m_tooltip)
        m_tooltip->DetachFromParent();
    m_tooltip = std::move(tooltip);
}

void Button::OnUpdate(float dt)
{
}

bool Button::HitTest(float x, float y)
{
    if (m_contentRect.width > 0.0f) {
        return x >= m_contentRect.x && x < m_contentRect.x + m_contentRect.width && y >= m_contentRect.y
            && y < m_contentRect.y + m_contentRect.height;
    }
    return NamedWidget<ButtonBase, void>::HitTest(x, y);
}

void Button::SetPosition(float x, float y)
{
    // Half-pixel positions blur the art on the scaled screens of mobile devices.
    if (m_snapToEvenPixels) {
        x = SnapEven(x);
        y = SnapEven(y);
    }
    NamedWidget<ButtonBase, void>::SetPosition(x, y);
}

void Button::SetLocked(bool locked)
{
    NamedWidget<ButtonBase, void>::SetLocked(locked || m_buttonLocked);
}

void Button::OnDetached()
{
    if (m_tooltip)
        m_tooltip->HideAfter(0.0f);
    NamedWidget<ButtonBase, void>::OnDetached();
}

void Button::OnPointerEnter()
{
    if (!IsLocked() && IsVisible()) {
        const UIServices& services = UIServices::Get();
        if (services.setCursor)
            services.setCursor(UIServices::Cursor::Button);
        if (services.hoverHighlight && services.hoverHighlightFactory) {
            if (std::unique_ptr<CanvasEffect> effect = services.hoverHighlightFactory())
                m_hoverEffectToken = AddCanvasEffect(std::move(effect), 0);
        }
    }
    NamedWidget<ButtonBase, void>::OnPointerEnter();
}

void Button::OnPointerLeave()
{
    NamedWidget<ButtonBase, void>::OnPointerLeave();
    if (const auto& setCursor = UIServices::Get().setCursor)
        setCursor(UIServices::Cursor::Default);
    ShowTooltip(false);
    m_hoverEffectToken.reset();
}

void Button::OnPointerDown(float x, float y, int button)
{
    if (!IsAvailable())
        return;
    if (button == 1 && !m_buttonLocked)
        m_pressedFlash = true;
    NamedWidget<ButtonBase, void>::OnPointerDown(x, y, button);
}

void Button::OnPointerUp(float x, float y, int button)
{
    if (!IsAvailable())
        return;
    if (button == 1 && !m_buttonLocked) {
        if (!m_silent) {
            Sound* sound = IsLocked()
                ? SharedClickDisabledSound::Get()
                : dynamic_cast<Sound*>(ResourceHolder::GetShared().FindByName(StringT<char>(ButtonClickSound)));
            PlayClickSound(sound);
        }
        ShowTooltip(true);
    }
    NamedWidget<ButtonBase, void>::OnPointerUp(x, y, button);
}

void Button::Click()
{
    if (m_buttonLocked)
        return;
    NamedWidget<ButtonBase, void>::Click();
    ShowTooltip(false);
}

void Button::ShowTooltip(bool show)
{
    const auto& screenLayer = UIServices::Get().screenLayer;
    if (!screenLayer || !m_tooltip)
        return;
    if (!show) {
        if (m_tooltip->GetParent())
            m_tooltip->HideAfter(TooltipHideDelay);
        return;
    }
    WidgetManager* manager = GetManager();
    if (!manager || m_tooltip->GetParent())
        return;
    Widget* layer = screenLayer(TooltipLayer);
    if (!layer)
        return;
    const float anchorX = m_contentRect.width > 0.0f ? m_contentRect.x + m_contentRect.width * 0.5f : GetWidth() * 0.5f;
    const float anchorY = m_contentRect.width > 0.0f ? m_contentRect.y : 0.0f;
    const float tipWidth = m_tooltip->GetWidth();
    const PointF screen = LocalToScreen(anchorX - tipWidth * 0.5f, anchorY - m_tooltip->GetHeight());
    float x = screen.x;
    if (x + tipWidth > manager->GetWidth())
        x = manager->GetWidth() - tipWidth;
    if (x < 0.0f)
        x = 0.0f;
    m_tooltip->SetPosition(std::floor(x), std::floor(screen.y));
    layer->AddChild(m_tooltip.get());
}

void Button::CollectResources(ResourceCollector& set)
{
    for (const Image& image : m_stateImages)
        set.Add(image);
    set.Add(m_icon);
    for (const Label& label : m_labels)
        set.Add(label.font.get());
    NamedWidget<ButtonBase, void>::CollectResources(set);
}

void Button::WriteMetainfo(MetainfoSink& sink) const
{
    WriteMetainfo(sink, 0);
}

void Button::WriteMetainfo(MetainfoSink& sink, int detail) const
{
    NamedWidget<ButtonBase, void>::WriteMetainfo(sink);
    sink.WriteString("kind", GetKindName(m_kind));
    if (!m_labels.empty()) {
        sink.WriteString("title", WideToUtf8(m_labels.front().text.c_str(), m_labels.front().text.Size()).c_str());
        if (detail == 1) {
            StringT<char16_t> text;
            for (const Label& label : m_labels) {
                text += label.text;
                text += u"\n";
            }
            sink.WriteString("text", WideToUtf8(text.c_str(), text.Size()).c_str());
        }
    }
    sink.WriteBool("locked", m_buttonLocked);
    sink.WriteBool("checked", m_checked);
}

void Button::PlayClickSound(Sound* sound)
{
    if (const auto& playSound = UIServices::Get().playSound)
        playSound(sound);
}

RectF Button::GetFaceRect() const
{
    return m_contentRect.width > 0.0f ? m_contentRect : RectF { 0.0f, 0.0f, GetWidth(), GetHeight() };
}

void Button::ResizeToNormalImage()
{
    const Image& normal = m_stateImages[StateNormal];
    SetSize(normal.GetFullWidth(), normal.GetFullHeight());
}

uint8_t Button::GetAlphaByte() const
{
    return AlphaByte(m_alpha);
}

// ---- Drawing ----

void Button::Draw(Canvas& canvas)
{
    canvas.PushState();
    if (IsPressed() && m_pressScaleEnabled && m_pressScale != 1.0f)
        canvas.Transform(m_pressScale, m_pressScale, GetWidth() * 0.5f, GetHeight() * 0.5f);
    NamedWidget<ButtonBase, void>::Draw(canvas);
    // The frame clock: the application's running time, 0 without one.
    if (m_shine)
        DrawShine(canvas, Timer::Now());
    canvas.PopState();
}

void Button::OnDraw(Canvas& canvas)
{
    const int state = GetState();
    // The flash shows one drawn frame of the pressed look, e.g. for a tap
    // shorter than a frame.
    m_pressedFlash = false;
    const uint8_t alpha = GetAlphaByte();
    uint32_t color = WithAlpha(0xFFFFFFFFu, alpha);

    const bool scaled = m_scale != 1.0f;
    if (scaled) {
        canvas.PushState();
        canvas.Transform(m_scale, m_scale, m_scalePivot.x, m_scalePivot.y);
    }
    const Image& chosen = m_stateImages[static_cast<size_t>(state)];
    const Image& image = chosen.IsEmpty() ? m_stateImages[StateNormal] : chosen;

    // Without art of its own for the disabled state the whole face is greyed.
    const bool greyAll = m_greyWhenDisabled && m_noDisabledImage && state == StateDisabled;
    if (greyAll) {
        canvas.PushState();
        canvas.SetDrawMode(canvas.GetDrawMode() | 4);
    }
    if (state == StatePressed && m_stateImages[StatePressed].IsEmpty())
        color = WithAlpha(0xC8C8C8u, alpha);

    if (!image.IsEmpty()) {
        const bool stretched = m_imageStretchX != 1.0f;
        if (stretched) {
            canvas.PushState();
            canvas.Transform(m_imageStretchX, m_scale, m_scalePivot.x, m_scalePivot.y);
        }
        PaintStateImage(canvas, image, { 0.0f, 0.0f, GetWidth(), GetHeight() }, color);
        if (stretched)
            canvas.PopState();
    }

    if (!m_icon.IsEmpty()) {
        const RectF area = GetFaceRect();
        const float s = m_iconScale;
        const float x = std::trunc((area.width - s * m_icon.GetFullWidth()) * m_iconAlign.x + area.x + m_iconOffset.x);
        const float y
            = std::trunc((area.height - s * m_icon.GetFullHeight()) * m_iconAlign.y + area.y + m_iconOffset.y);
        canvas.PushState();
        if (s != 1.0f)
            canvas.Transform(s, s, x, y);
        if (!m_noDisabledImage && state == StateDisabled)
            canvas.SetDrawMode(canvas.GetDrawMode() | 4);
        PaintIcon(canvas, m_icon, x, y, color);
        canvas.PopState();
    }

    m_dynamicInterface->Draw(canvas, color, 0.0f, 0.0f);

    if (greyAll)
        canvas.PopState();
    DrawLabels(canvas, state);
    if (scaled)
        canvas.PopState();

    if (UIServices::Get().widgetDebugDraw)
        PaintOutline(canvas, GetFaceRect(), 0xFFFFFFFFu);
}

void Button::DrawLabels(Canvas& canvas, int state)
{
    if (m_buttonLocked)
        return;
    const RectF area = m_labelRect.width != 0.0f ? m_labelRect : GetFaceRect();
    const uint8_t alpha = GetAlphaByte();
    const size_t stateIndex = static_cast<size_t>(std::clamp(state, 0, 3));
    for (size_t i = 0; i < m_labels.size(); ++i) {
        const Label& label = m_labels[i];
        if (!label.font)
            continue;
        const uint32_t argb = WithAlpha(label.colors[stateIndex], alpha);
        RectF rect { area.x + label.offsetX, area.y + label.offsetY, area.width, area.height };
        // The medium look's art sinks when held; its text follows.
        if (m_kind == 1 && IsPressed())
            rect.y += 2.0f;
        DrawLabel(canvas, i, area, rect, argb);
    }
}

const Array<TextLine>& Button::BreakLabel(LabelLayout& layout, const Label& label, float width)
{
    const char* rules = GetLineBreakLanguageTag();
    if (!layout.broken || layout.breakWidth != width || layout.rules != rules) {
        // Breaking appends; clearing keeps the capacity of the last break.
        layout.lines.Clear();
        label.font->BreakLines(label.text.c_str(), label.text.Size(), width, layout.lines, false);
        layout.breakWidth = width;
        layout.rules = rules;
        layout.broken = true;
    }
    return layout.lines;
}

Button::LabelLayout* Button::FindLabelLayout(const Label& label)
{
    for (size_t i = 0; i < m_labels.size() && i < m_labelLayouts.size(); ++i) {
        if (&m_labels[i] == &label)
            return &m_labelLayouts[i];
    }
    return nullptr;
}

void Button::DrawLabel(Canvas& canvas, size_t index, const RectF& area, const RectF& rect, uint32_t argb)
{
    const Label& label = m_labels[index];
    if (!m_fitLabels) {
        PaintLabelInRect(canvas, label, rect, argb, 0.0f);
        return;
    }
    const Font& font = *label.font;
    LabelLayout& layout = m_labelLayouts[index];
    const char* rules = GetLineBreakLanguageTag();
    if (!layout.fitted || layout.fitWidth != area.width || layout.fitHeight != area.height
        || layout.fitWrap != m_wrapWhenFitting || layout.fitRules != rules) {
        const float width = font.MeasureTextWidth(label.text.c_str(), label.text.Size());
        const float room = area.width * 0.9f;
        int32_t lineCount = 1;
        float fit = std::numeric_limits<float>::max();
        const bool oneLine = width <= 0.0f || room / width >= 0.8f || !m_wrapWhenFitting;
        if (oneLine) {
            if (width > 0.0f)
                fit = room / width;
        } else {
            const Array<TextLine>& lines = BreakLabel(layout, label, area.width);
            lineCount = lines.Count();
            for (int32_t i = 0; i < lineCount; ++i) {
                if (lines[i].width > 0.0f)
                    fit = std::min(fit, room / lines[i].width);
            }
        }
        fit = std::min(fit, 1.0f);
        const float totalHeight = font.GetLinesHeight(lineCount);
        if (totalHeight > area.height && totalHeight > 0.0f)
            fit = std::min(fit, area.height / totalHeight);
        layout.fit = fit;
        layout.lineCount = lineCount;
        layout.fitWidth = area.width;
        layout.fitHeight = area.height;
        layout.fitWrap = m_wrapWhenFitting;
        layout.fitRules = rules;
        layout.fitted = true;
    }
    const float fit = layout.fit;
    if (fit == 1.0f) {
        PaintLabelInRect(canvas, label, rect, argb, 0.0f);
        return;
    }
    const float centerX = std::trunc(rect.width * 0.5f + rect.x);
    const float centerY = std::trunc(rect.height * 0.5f + rect.y);
    canvas.PushState();
    canvas.Transform(fit, fit, centerX, centerY);
    if (layout.lineCount <= 1) {
        PaintLabelAt(canvas, label, centerX, centerY, argb);
    } else {
        // The extra line spacing of the wrapped form would push the block
        // down; starting one gap higher keeps it centred.
        const float gap = font.GetMetrics().vspacing;
        PaintLabelInRect(canvas, label, { rect.x, rect.y - gap, rect.width, rect.height + gap }, argb, gap);
    }
    canvas.PopState();
}

void Button::DrawShine(Canvas& canvas, uint32_t timeMs)
{
    constexpr float TwoPi = 6.2831855f;
    constexpr float Pi = 3.1415927f;
    const RectF& content = m_contentRect;
    const float angle = static_cast<float>(timeMs) * 0.001f * TwoPi / 3.0f;
    const float travel = content.width * 1.2f;
    const float offset = std::sin(angle) * travel;
    float v = 2.0f * std::sin(angle + TwoPi);
    // Only the first quarter of each turn shows the stripes.
    if (angle - std::round(angle / Pi) * Pi < 0.0f)
        v = 0.0f;
    const uint32_t color = WithAlpha(0x00FFFFFFu, AlphaByte(std::clamp(v * 0.1f, 0.0f, 1.0f)));

    const PointF origin = LocalToScreen(content.x, content.y);
    canvas.SetClipRect(std::trunc(origin.x), std::trunc(origin.y + content.height * 0.1f), std::trunc(content.width),
                       std::trunc(content.height * 0.9f));
    canvas.Rotate(30.0f, offset + 10.0f, 50.0f);
    canvas.SetDrawMode(3);
    canvas.FillRect(color, offset, 0.0f, 20.0f, 100.0f);
    canvas.FillRect(color, offset + 10.0f, 0.0f, 10.0f, 100.0f);
    canvas.FillRect(color, offset + 17.0f, 0.0f, 2.0f, 100.0f);
}

void Button::PaintStateImage(Canvas& canvas, const Image& image, const RectF& rect, uint32_t argb)
{
    canvas.DrawImageScaled(image, ToColor(argb), rect);
}

void Button::PaintIcon(Canvas& canvas, const Image& icon, float x, float y, uint32_t argb)
{
    canvas.DrawImage(icon, ToColor(argb), x, y);
}

void Button::PaintLabelInRect(Canvas& canvas, const Label& label, const RectF& rect, uint32_t argb,
                              float extraLineSpacing)
{
    // The button's own labels keep their lines, so the text is not broken
    // again for drawing.
    if (LabelLayout* layout = FindLabelLayout(label)) {
        if (rect.width > 0.0f && rect.height > 0.0f)
            label.font->DrawLinesInRect(canvas, BreakLabel(*layout, label, rect.width), rect, ToColor(argb),
                                        label.align, extraLineSpacing);
        return;
    }
    label.font->DrawTextInRect(canvas, label.text.c_str(), label.text.Size(), rect, ToColor(argb), label.align,
                               extraLineSpacing, true);
}

void Button::PaintLabelAt(Canvas& canvas, const Label& label, float x, float y, uint32_t argb)
{
    label.font->DrawText(canvas, label.text.c_str(), label.text.Size(), x, y, ToColor(argb), label.align, 0.0f);
}

void Button::PaintOutline(Canvas& canvas, const RectF& rect, uint32_t argb)
{
    canvas.DrawRectOutline(ToColor(argb), rect);
}

}
