#include "engine/ui/UIButton.h"

#include "engine/core/MetainfoSink.h"
#include "engine/json/JsonArrayCollection.h"
#include "engine/json/JsonObjectCollection.h"
#include "engine/render/Canvas.h"
#include "engine/resources/Font.h"
#include "engine/resources/FontFamily.h"
#include "engine/resources/ResourceCollector.h"
#include "engine/locale/Localization.h"
#include "engine/ui/CustomProperties.h"
#include "engine/ui/UIButtonPrice.h"
#include "engine/ui/UIServices.h"
#include "engine/resources/TextureAtlas.h"

#include <algorithm>
#include <cmath>

namespace Kest {

namespace {

float g_defaultPressScaleFactor = 0.95f;

}

StringT<char> StateImageBase(const StringT<char>& name)
{
    if (!name.Contains(StringViewT<char>("_normal")))
        return StringT<char> {};
    int32_t last = -1;
    for (int32_t i = 0; i < name.Size(); ++i) {
        if (name[i] == '_')
            last = i;
    }
    return name.Left(last);
}

float UIButton::GetDefaultPressScaleFactor()
{
    return g_defaultPressScaleFactor;
}

void UIButton::SetDefaultPressScaleFactor(float factor)
{
    g_defaultPressScaleFactor = factor;
}

UIButton::UIButton() : m_pressScaleFactor(g_defaultPressScaleFactor) {}

UIButton::~UIButton()
{
    m_listenerToken.reset();
}

void UIButton::SetImage(const StringT<char>& name)
{
    UIWidgetImage::SetImage(name);
    const StringT<char> base = StateImageBase(name);
    if (base.IsEmpty() && !name.Contains(StringViewT<char>("_normal"))) {
        m_pressedImage = GetImage();
        m_disabledImage = m_pressedImage;
        return;
    }
    m_pressedImage = TextureAtlas::GetImage(base + "_pressed", "HUD", true, true);
    if (m_pressedImage.IsEmpty())
        m_pressedImage = GetImage();
    m_disabledImage = TextureAtlas::GetImage(base + "_disabled", "HUD", true, true);
    if (m_disabledImage.IsEmpty())
        m_disabledImage = m_pressedImage;
}

void UIButton::SetImage(const Image& image)
{
    UIWidgetImage::SetImage(image);
    m_pressedImage = image;
    m_disabledImage = image;
}

void UIButton::SetPrice(std::unique_ptr<UIButtonPrice> price)
{
    m_price = std::move(price);
}

void UIButton::SetStateImages(const Image& normal, const Image& pressed, const Image& disabled)
{
    UIWidgetImage::SetImage(normal);
    m_pressedImage = pressed;
    m_disabledImage = disabled;
}

void UIButton::CollectResources(ResourceCollector& set)
{
    set.Add(m_pressedImage);
    set.Add(m_disabledImage);
    set.Add(m_font ? m_font.get() : Font::GetDefault());
    UIWidgetImage::CollectResources(set);
}

bool UIButton::IsInteractive() const
{
    const bool handled = onClick || onPressed || onReleased || pointerDownOverride || pointerUpOverride;
    return IsAvailable() && handled && (!IsLocked() || onLockedClick);
}

bool UIButton::IsHighlightOnHover() const
{
    return GetHighlightOnHoverSetting() && IsInteractive();
}

void UIButton::BindScriptWidget(ButtonListener* listener)
{
    m_listener = listener;
    m_listenerToken.reset();
    if (listener)
        m_listenerToken = listener->AddWatcher(this);
}

void UIButton::OnListenerDestroyed(ButtonListener* listener)
{
    if (listener == m_listener) {
        m_listener = nullptr;
        m_listenerToken.reset();
    }
}

void UIButton::OnPointerEnter()
{
    if (IsAvailable())
        UIWidgetImage::OnPointerEnter();
}

void UIButton::OnPointerDown(float x, float y, int button)
{
    if (!IsAvailable())
        return;
    ForwardPointerDown(x, y, button);
    if (pointerDownOverride) {
        pointerDownOverride(this);
        return;
    }
    if (button != 1)
        return;
    if (IsLocked()) {
        LockedClick();
        return;
    }
    m_pressed = true;
    if (m_pressedImage == GetImage())
        SetBaseColor(PressedTint);
    if (onPressed)
        onPressed(this);
    else if (m_listener)
        m_listener->OnPress(static_cast<UIWidget*>(this));
}

void UIButton::OnPointerUp(float x, float y, int button)
{
    if (!IsAvailable())
        return;
    ForwardPointerUp(x, y, button);
    if (pointerUpOverride) {
        pointerUpOverride(this);
        return;
    }
    if (button != 1 || !m_pressed)
        return;
    m_pressed = false;
    SetBaseColor(0xFFFFFFFFu);
    if (IsLocked())
        return;
    Click();
    if (onReleased)
        onReleased(this);
    if (m_listener)
        m_listener->OnRelease(static_cast<UIWidget*>(this));
}

void UIButton::OnPointerLeave()
{
    UIWidgetImage::OnPointerLeave();
    if (!m_pressed)
        return;
    m_pressed = false;
    SetBaseColor(0xFFFFFFFFu);
    if (IsLocked() || !IsAvailable())
        return;
    if (onReleased)
        onReleased(this);
    if (m_listener)
        m_listener->OnRelease(static_cast<UIWidget*>(this));
}

void UIButton::Click()
{
    if (!IsAvailable())
        return;
    if (const UIServices::TaggedEventSink& sink = UIServices::Get().taggedEventSink)
        sink(ClickEventKind, m_tag);
    if (onClick)
        onClick(this);
    else if (m_listener)
        m_listener->OnClick(static_cast<UIWidget*>(this));
}

void UIButton::LockedClick()
{
    if (!IsAvailable())
        return;
    if (onLockedClick)
        onLockedClick(this);
    else if (m_listener)
        m_listener->OnLockedClick(static_cast<UIWidget*>(this));
}

void UIButton::StartBlink(float seconds)
{
    m_blinkPhase = 1.0f;
    m_blinkTimeLeft = seconds;
}

void UIButton::OnUpdate(float dt)
{
    UIWidgetImage::OnUpdate(dt);
    if (m_blinkTimeLeft > 0.0f || m_blinkPhase > 0.0f) {
        m_blinkTimeLeft -= dt;
        m_blinkPhase -= dt;
        if (m_blinkPhase < 0.0f && m_blinkTimeLeft > 0.0f)
            m_blinkPhase += 1.0f;
    }
}

void UIButton::OnAttached()
{
    NamedWidget<UIWidgetImage, void>::OnAttached();
}

void UIButton::Draw(Canvas& canvas)
{
    const CanvasTransform saved = canvas.GetTransform();
    if (m_pressed && m_scalingThenPressed && m_pressScaleFactor != 1.0f)
        canvas.Transform(m_pressScaleFactor, m_pressScaleFactor, GetWidth() * 0.5f, GetHeight() * 0.5f);
    UIWidgetImage::Draw(canvas);
    canvas.RestoreTransform(saved);
}

StringT<char16_t> UIButton::GetDisplayedCaption() const
{
    if (useLocalizationId)
        return localizationId.IsEmpty() ? StringT<char16_t> {} : LocalizeString(localizationId);
    return m_captionText;
}

void UIButton::DrawCaption(Canvas& canvas, const StringT<char16_t>& text, int32_t flags)
{
    Font* font = m_font ? m_font.get() : Font::GetDefault();
    if (!font || text.IsEmpty())
        return;
    const int32_t alpha = static_cast<int32_t>(GetEffectiveAlpha() * 255.0f);
    font->DrawTextInRectAlpha(canvas, text.c_str(), text.Size(), RectF { 0.0f, 0.0f, GetWidth(), GetHeight() }, alpha,
                              flags, 0.0f, true);
}

void UIButton::DrawCaptionWithPrice(Canvas& canvas, const StringT<char16_t>& text)
{
    constexpr float iconSize = 26.0f;
    constexpr float gap = 5.0f;
    Font* font = m_font ? m_font.get() : Font::GetDefault();
    const float tw = font ? font->MeasureTextWidth(text.c_str(), text.Size()) : 0.0f;
    const float ty = font ? std::trunc((GetHeight() - font->GetLineHeight()) * 0.5f) : 0.0f;
    const float pw = m_price->MeasureWidth();
    const float x0 = std::trunc((GetWidth() - tw - pw - gap) * 0.5f);
    const int32_t alpha = static_cast<int32_t>(GetEffectiveAlpha() * 255.0f);
    if (font)
        font->DrawTextAlpha(canvas, text.c_str(), text.Size(), x0, ty, alpha, TEXT_PEN_Y, 0.0f);
    DrawImageInRect(canvas, m_price->GetIcon(),
                    RectF { x0 + tw + gap, (GetHeight() - iconSize) * 0.5f, iconSize, iconSize });

    // The amount keeps the default font's family and size; only the style
    // follows the button's font, or warns when the player cannot pay.
    Font* defaultFont = Font::GetDefault();
    if (!defaultFont || !defaultFont->GetFamily())
        return;
    const StringT<char> style = priceNotAffordable ? StringT<char>("RedBrightShadow") : font->GetStyleName();
    const int32_t size = static_cast<int32_t>(defaultFont->GetMetrics().size);
    if (!m_amountFont || m_amountFont->GetFamily() != defaultFont->GetFamily()
        || m_amountFont->GetStyleName() != style || static_cast<int32_t>(m_amountFont->GetMetrics().size) != size)
        m_amountFont = defaultFont->GetFamily()->GetFont(style, size);
    if (!m_amountFont)
        return;
    const StringT<char16_t> amount = m_price->GetAmountText();
    m_amountFont->DrawTextAlpha(canvas, amount.c_str(), amount.Size(), x0 + tw + gap + 30.0f, ty, alpha,
                                TEXT_PEN_Y | TEXT_ALIGN_LEFT, 0.0f);
}

void UIButton::OnDraw(Canvas& canvas)
{
    canvas.PushState();
    const CanvasTransform saved = canvas.GetTransform();
    if (GetBlendMode() != BlendNormal)
        canvas.SetBlendMode(GetBlendMode());
    ApplyContentTransforms(canvas);
    const Image& normal = GetImage();
    const double strength = 0.5 - 0.5 * std::cos(static_cast<double>(m_blinkPhase) * 6.2831);
    if (m_blinkPhase > 0.0f && !IsLocked() && m_pressedImage == normal) {
        canvas.SetDrawMode(1);
        canvas.SetModeColor(Color(255, 255, 255, static_cast<int32_t>(strength * 150.0)));
    }
    if (IsLocked() && !m_disabledImage.IsEmpty() && (m_disabledImage == m_pressedImage || m_disabledImage == normal))
        canvas.SetDrawMode(canvas.GetDrawMode() | 4);
    if (IsLocked())
        DrawImage(canvas, m_disabledImage);
    else if (m_pressed)
        DrawImage(canvas, m_pressedImage);
    else
        DrawImage(canvas, normal);
    if (m_blinkPhase > 0.0f && !IsLocked() && !(m_pressedImage == normal) && !m_pressedImage.IsEmpty()) {
        canvas.SetDrawMode(2);
        canvas.SetModeColor(ToColor(0xFF141414u));
        const int32_t alpha = std::clamp(static_cast<int32_t>(strength * 255.0), 0, 255);
        const uint32_t color = (GetBaseColor() & 0x00FFFFFFu) | static_cast<uint32_t>(alpha) << 24;
        PaintImage(canvas, m_pressedImage, RectF { 0.0f, 0.0f, GetWidth(), GetHeight() }, color);
    }
    if (m_price)
        DrawCaptionWithPrice(canvas, GetDisplayedCaption());
    else
        DrawCaption(canvas, GetDisplayedCaption(), textAlignment);
    UIWidget::OnDraw(canvas);
    canvas.PopState();
    canvas.RestoreTransform(saved);
}

void UIButton::ApplyCustomProperties(const JsonArrayCollection& properties)
{
    m_pressScaleFactor = g_defaultPressScaleFactor;
    ForEachCustomProperty(properties, [this](const StringT<char>& name, const JsonObject* value) {
        if (name == "ScalingThenPressed")
            m_scalingThenPressed = PropertyBool(value);
        else if (name == "pressScaleFactor")
            m_pressScaleFactor = PropertyFloat(value);
    });
}

void UIButton::WriteMetainfo(MetainfoSink& sink) const
{
    UIWidgetImage::WriteMetainfo(sink);
    sink.WriteString("localizationId", localizationId.c_str());
    sink.WriteString("tag", m_tag.c_str());
}

}
