#include "engine/ui/UIText.h"

#include "engine/core/MetainfoSink.h"
#include "engine/json/JsonArrayCollection.h"
#include "engine/json/JsonObjectCollection.h"
#include "engine/render/Canvas.h"
#include "engine/resources/Font.h"
#include "engine/resources/FontFamily.h"
#include "engine/resources/ResourceCollector.h"
#include "engine/resources/TextLayout.h"
#include "engine/text/Encoding.h"
#include "engine/locale/Localization.h"
#include "engine/ui/CustomProperties.h"
#include "engine/ui/UIServices.h"
#include "engine/ui/UIWidgetImage.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Kest {

namespace {

float Nearest(float value)
{
    return std::round(value);
}

}

UIText::UIText() : m_styleName(u"BeigeShadow")
{
    SetHitTestable(false);
}

UIText::~UIText() = default;

Font* UIText::MeasuringFont() const
{
    return m_font ? m_font.get() : Font::GetDefault();
}

void UIText::SetText(const StringT<char16_t>& text)
{
    m_text = text;
    m_useLocalizedText = false;
}

void UIText::SetLocalizationKey(const StringT<char>& key)
{
    m_localizationKey = key;
    m_localizedText = LocalizeString(key);
}

StringT<char16_t> UIText::GetDisplayedText() const
{
    return m_useLocalizedText ? m_localizedText : m_text;
}

void UIText::SetFont(std::shared_ptr<Font> font)
{
    m_font = std::move(font);
}

void UIText::ApplyCustomProperties(const JsonArrayCollection& properties)
{
    ForEachCustomProperty(properties, [this](const StringT<char>& name, const JsonObject* value) {
        const float number = PropertyFloat(value);
        const bool flag = PropertyBool(value);
        if (name == "leading")
            m_leading = number;
        else if (name == "scale")
            m_fontScale = number;
        else if (name == "scaleFactorX")
            m_scalePivotX = number;
        else if (name == "scaleFactorY")
            m_scalePivotY = number;
        else if (name == "scaleWidth")
            m_scaleWidth = flag;
        else if (name == "scaleHeight")
            m_scaleHeight = flag;
        else if (name == "maxLines")
            m_maxLines = number;
    });
}

void UIText::FitToText()
{
    Font* font = MeasuringFont();
    if (!font)
        return;
    const float w = font->MeasureTextWidth(m_text.c_str(), m_text.Size());
    const float h = font->MeasureTextHeightSpaced(m_text.c_str(), m_text.Size(), std::floor(w), m_leading);
    SetSize(w, h);
}

void UIText::ShrinkToFit()
{
    Font* font = MeasuringFont();
    if (!font)
        return;
    const StringT<char16_t> shown = GetDisplayedText();
    const float a = std::trunc(font->MeasureTextWidth(shown.c_str(), shown.Size()) * m_fontScale);
    const float b = std::trunc(GetWidth() * m_maxLines);
    if (a <= b)
        return;
    m_fontScale = std::min(b / a, 1.0f);
    if (m_scaleWidth)
        m_textOffsetX = Nearest(((GetWidth() * m_fontScale - GetWidth()) * 0.5f) / m_fontScale);
    if (m_scaleHeight)
        m_textOffsetY = Nearest(((GetHeight() * m_fontScale - GetHeight()) * 0.5f) / m_fontScale);
}

void UIText::TruncateToMaxLines()
{
    Font* font = MeasuringFont();
    if (!font)
        return;
    const int32_t n = static_cast<int32_t>(m_maxLines);
    Array<TextLine> lines;
    const int32_t count = font->BreakLines(m_text.c_str(), m_text.Size(), GetWidth(), lines, false);
    StringT<char16_t> kept;
    for (int32_t i = 0; i < std::min(n, count); ++i) {
        kept.Append(lines[i].text, lines[i].count);
        kept.Append(u' ');
    }
    m_text = kept;
}

RectF UIText::GetTextBox() const
{
    RectF box { m_textOffsetX, m_textOffsetY, GetWidth(), GetHeight() };
    if (m_fontScale == 0.0f)
        return box;
    if (m_scaleWidth) {
        box.x = Nearest(((m_fontScale * GetWidth() - GetWidth()) * 0.5f) / m_fontScale);
        box.width = GetWidth() / m_fontScale;
    }
    if (m_scaleHeight) {
        box.y = Nearest(((m_fontScale * GetHeight() - GetHeight()) * 0.5f) / m_fontScale);
        box.height = GetHeight() / m_fontScale;
    }
    return box;
}

void UIText::PaintText(Canvas& canvas, Font& font, const StringT<char16_t>& text, const RectF& box, int32_t alpha)
{
    font.DrawTextInRectAlpha(canvas, text.c_str(), text.Size(), box, alpha, m_alignment, m_leading, true);
}

void UIText::OnDraw(Canvas& canvas)
{
    Font* base = MeasuringFont();
    if (m_fontScale != 0.0f && base) {
        const CanvasTransform savedTransform = canvas.GetTransform();
        const RectF savedClip = canvas.GetClipRect();
        canvas.PushState();
        if (GetBlendMode() != BlendNormal)
            canvas.SetBlendMode(GetBlendMode());
        if (m_fontScale != 1.0f)
            canvas.Transform(m_fontScale, m_fontScale, m_scalePivotX * GetWidth(), m_scalePivotY * GetHeight());
        const PointF scale = GetScale();
        if (scale.x != 1.0f || scale.y != 1.0f)
            canvas.Transform(scale.x, scale.y, GetWidth() * 0.5f, GetHeight() * 0.5f);
        if (m_textRotation != 0.0f)
            canvas.Rotate(m_textRotation, GetWidth() * 0.5f, GetHeight() * 0.5f);
        const PointF offset = GetOffset();
        if (offset.x != 0.0f || offset.y != 0.0f)
            canvas.Translate(offset.x, offset.y);
        std::shared_ptr<Font> styled;
        Font* drawing = base;
        if (const std::shared_ptr<FontFamily>& family = base->GetFamily()) {
            StringT<char> style;
            for (char16_t c : m_styleName)
                style.Append(static_cast<char>(c & 0xFF));
            styled = family->GetFont(style, static_cast<int32_t>(base->GetMetrics().size));
            if (styled)
                drawing = styled.get();
        }
        const int32_t alpha = static_cast<int32_t>(GetEffectiveAlpha() * 255.0f);
        PaintText(canvas, *drawing, GetDisplayedText(), GetTextBox(), alpha);
        UIWidget::OnDraw(canvas);
        canvas.PopState();
        canvas.RestoreTransform(savedTransform);
        canvas.SetClipRect(savedClip);
    }
    if (UIServices::Get().widgetDebugDraw)
        canvas.DrawRectOutline(ToColor(0xFFFF00FFu), RectF { 0.0f, 0.0f, GetWidth(), GetHeight() });
}

void UIText::CollectResources(ResourceCollector& set)
{
    set.Add(MeasuringFont());
    UIWidget::CollectResources(set);
}

void UIText::WriteMetainfo(MetainfoSink& sink) const
{
    UIWidget::WriteMetainfo(sink);
    sink.WriteString("text", WideToUtf8(GetDisplayedText()).c_str());
    sink.WriteString("localizationId", m_localizationKey.c_str());
}

}
