#include "engine/ui/DynamicInterface.h"

#include "engine/render/Canvas.h"
#include "engine/resources/Font.h"
#include "engine/resources/FontFamily.h"
#include "engine/resources/Texture.h"
#include "engine/text/Encoding.h"
#include "engine/ui/UIServices.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace Kest {

namespace {

constexpr uint32_t ImageOutlineColor = 0xFFFF00FFu;
constexpr uint32_t TextOutlineColor = 0xFFFFFFFFu;

Color ToColorArgb(uint32_t argb)
{
    return Color(static_cast<int32_t>(argb >> 16 & 0xFF), static_cast<int32_t>(argb >> 8 & 0xFF),
                 static_cast<int32_t>(argb & 0xFF), static_cast<int32_t>(argb >> 24));
}

RectF Moved(const RectF& rect, float dx, float dy)
{
    return { rect.x + dx, rect.y + dy, rect.width, rect.height };
}

// Whole and even, toward zero: centred content lands on even whole pixels,
// as classic buttons themselves snap to even pixels on mobile devices.
float SnapEven(float value)
{
    float whole = std::trunc(value);
    if (std::fmod(whole, 2.0f) != 0.0f)
        whole -= whole > 0.0f ? 1.0f : -1.0f;
    return whole + 0.0f; // no negative zero
}

float LineHeightOf(const std::shared_ptr<Font>& font)
{
    return font ? font->GetLineHeight() : 0.0f;
}

// Truncated toward zero; a bounds side is never negative, but may be too
// large for an int.
int32_t TruncToInt(float value)
{
    if (!(value < 2147483520.0f))
        return value > 0.0f ? INT32_MAX : 0;
    return static_cast<int32_t>(value);
}

bool HasText(const StringT<char16_t>& text, const std::shared_ptr<Font>& font)
{
    return font && !text.IsEmpty();
}

}

DynamicInterface::~DynamicInterface() = default;

void DynamicInterface::Insert(Element element, bool atEnd)
{
    if (atEnd)
        m_elements.push_back(std::move(element));
    else
        m_elements.insert(m_elements.begin(), std::move(element));
}

void DynamicInterface::AddTexture(Texture* texture, float x, float y, uint32_t color, float scale, float pivotX,
                                  float pivotY, bool atEnd)
{
    Insert(Element { texture, x, y, color, scale, pivotX, pivotY }, atEnd);
}

void DynamicInterface::AddImage(const Image& image, float x, float y, uint32_t color, float scale, float pivotX,
                                float pivotY, bool atEnd)
{
    AddImage(image, x, y, image.GetFullWidth(), image.GetFullHeight(), color, scale, pivotX, pivotY, atEnd);
}

void DynamicInterface::AddImage(const Image& image, float x, float y, float width, float height, uint32_t color,
                                float scale, float pivotX, float pivotY, bool atEnd)
{
    Insert(Element { ImagePayload { image, width, height }, x, y, color, scale, pivotX, pivotY }, atEnd);
}

void DynamicInterface::AddText(StringT<char16_t> text, std::shared_ptr<Font> font, float x, float y, uint32_t color,
                               int32_t flags, float scale, float pivotX, float pivotY, bool atEnd)
{
    Insert(Element { TextPayload { std::move(text), std::move(font), flags }, x, y, color, scale, pivotX, pivotY },
           atEnd);
}

void DynamicInterface::AddTextInRect(StringT<char16_t> text, std::shared_ptr<Font> font, const RectF& rect,
                                     uint32_t color, int32_t flags, float scale, float pivotX, float pivotY,
                                     bool atEnd)
{
    Insert(Element { TextInRectPayload { std::move(text), std::move(font), flags, rect }, rect.x, rect.y, color,
                     scale, pivotX, pivotY },
           atEnd);
}

void DynamicInterface::AddLabel(StringT<char16_t> text, const StringT<char16_t>& styleName,
                                std::shared_ptr<Font> baseFont, const RectF& rect, uint32_t color, int32_t flags,
                                float extraLineSpacing, float scale, float pivotX, float pivotY, bool atEnd)
{
    Insert(Element { StyledTextPayload { std::move(text), styleName, std::move(baseFont), flags, rect,
                                         extraLineSpacing },
                     rect.x, rect.y, color, scale, pivotX, pivotY },
           atEnd);
}

void DynamicInterface::AddStyledText(StringT<char16_t> text, const StringT<char16_t>& styleName,
                                     std::shared_ptr<Font> baseFont, float x, float y, uint32_t color, int32_t flags,
                                     float scale, float pivotX, float pivotY, bool atEnd)
{
    Insert(Element { StyledTextPayload { std::move(text), styleName, std::move(baseFont), flags, RectF {}, 0.0f }, x,
                     y, color, scale, pivotX, pivotY },
           atEnd);
}

void DynamicInterface::Draw(Canvas& canvas, uint32_t color, float offsetX, float offsetY)
{
    const uint32_t callerAlpha = color >> 24;
    for (const Element& element : m_elements) {
        const uint32_t alpha = element.color >> 24;
        // Written so that a NaN scale is skipped too.
        if (!(element.scale > 0.0f) || alpha == 0)
            continue;
        const uint32_t argb = (alpha * callerAlpha / 255) << 24 | (element.color & 0x00FFFFFFu);
        const CanvasTransform saved = canvas.GetTransform();
        if (element.scale != 1.0f)
            canvas.Transform(element.scale, element.scale, offsetX + element.x + element.pivotX,
                             offsetY + element.y + element.pivotY);
        DrawElement(canvas, element, argb, offsetX, offsetY);
        canvas.RestoreTransform(saved);
    }
}

void DynamicInterface::DrawElement(Canvas& canvas, const Element& element, uint32_t argb, float offsetX,
                                   float offsetY)
{
    const float px = offsetX + element.x;
    const float py = offsetY + element.y;
    const bool outlines = UIServices::Get().widgetDebugDraw;
    const Payload& payload = element.payload;

    if (Texture* const* texture = std::get_if<Texture*>(&payload)) {
        if (*texture)
            PaintTexture(canvas, **texture, px, py, argb);
    } else if (const auto* image = std::get_if<ImagePayload>(&payload)) {
        const RectF rect { px, py, image->width, image->height };
        PaintImage(canvas, image->image, rect, argb);
        if (outlines)
            PaintOutline(canvas, rect, ImageOutlineColor);
    } else if (const auto* text = std::get_if<TextPayload>(&payload)) {
        if (HasText(text->text, text->font))
            text->font->DrawText(canvas, text->text.c_str(), text->text.Size(), px, py, ToColorArgb(argb), text->flags,
                                 0.0f);
    } else if (const auto* inRect = std::get_if<TextInRectPayload>(&payload)) {
        const RectF rect = Moved(inRect->rect, offsetX, offsetY);
        if (HasText(inRect->text, inRect->font))
            inRect->font->DrawTextInRect(canvas, inRect->text.c_str(), inRect->text.Size(), rect, ToColorArgb(argb),
                                         inRect->flags, 0.0f, true);
        if (outlines)
            PaintOutline(canvas, rect, TextOutlineColor);
    } else if (const auto* styled = std::get_if<StyledTextPayload>(&payload)) {
        const bool inRectangle = styled->rect.width > 0.0f && styled->rect.height > 0.0f;
        const RectF rect = Moved(styled->rect, offsetX, offsetY);
        // The point form has no rectangle worth outlining.
        if (outlines && inRectangle)
            PaintOutline(canvas, rect, TextOutlineColor);
        if (!HasText(styled->text, styled->baseFont) || !styled->baseFont->GetFamily())
            return;
        const std::shared_ptr<Font> font = styled->baseFont->GetFamily()->GetFont(
            NarrowAscii(styled->styleName.c_str(), styled->styleName.Size()),
            static_cast<int32_t>(styled->baseFont->GetMetrics().size));
        if (!font)
            return;
        // The style brings its own colours, outline and shadow; only the fade is ours.
        const int32_t alpha = static_cast<int32_t>(argb >> 24);
        if (inRectangle)
            font->DrawTextInRectAlpha(canvas, styled->text.c_str(), styled->text.Size(), rect, alpha, styled->flags,
                                      styled->extraLineSpacing, true);
        else
            font->DrawTextAlpha(canvas, styled->text.c_str(), styled->text.Size(), px, py, alpha, styled->flags,
                                styled->extraLineSpacing);
    }
}

void DynamicInterface::PaintTexture(Canvas& canvas, Texture& texture, float x, float y, uint32_t argb)
{
    // The canvas batches textures by shared reference; a texture nobody shares
    // is not one the renderer could have uploaded.
    const std::shared_ptr<Texture> shared = std::static_pointer_cast<Texture>(texture.weak_from_this().lock());
    if (!shared)
        return;
    const float width = static_cast<float>(texture.GetWidth());
    const float height = static_cast<float>(texture.GetHeight());
    canvas.DrawTextureRef(shared, ToColorArgb(argb), RectF { x, y, width, height }, RectF { 0.0f, 0.0f, width, height });
}

void DynamicInterface::PaintImage(Canvas& canvas, const Image& image, const RectF& rect, uint32_t argb)
{
    canvas.DrawImageScaled(image, ToColorArgb(argb), rect);
}

void DynamicInterface::PaintOutline(Canvas& canvas, const RectF& rect, uint32_t argb)
{
    canvas.DrawRectOutline(ToColorArgb(argb), rect);
}

RectF DynamicInterface::GetBounds() const
{
    if (m_elements.empty())
        return {};
    float minX = m_elements.front().x;
    float minY = m_elements.front().y;
    float maxX = minX;
    float maxY = minY;
    for (const Element& element : m_elements) {
        minX = std::min(minX, element.x);
        minY = std::min(minY, element.y);
        maxX = std::max(maxX, element.x);
        maxY = std::max(maxY, element.y);
        // A text box is at least one line high even when its rectangle is flat.
        const auto extendByText = [&](const RectF& rect, const std::shared_ptr<Font>& font) {
            const float height = std::max(std::trunc(rect.height), std::trunc(LineHeightOf(font)));
            maxX = std::max(maxX, element.x + element.scale * rect.width);
            maxY = std::max(maxY, element.y + std::trunc(element.scale * height));
        };
        if (const auto* inRect = std::get_if<TextInRectPayload>(&element.payload))
            extendByText(inRect->rect, inRect->font);
        else if (const auto* styled = std::get_if<StyledTextPayload>(&element.payload))
            extendByText(styled->rect, styled->baseFont);
        else if (const auto* image = std::get_if<ImagePayload>(&element.payload)) {
            maxX = std::max(maxX, element.x + element.scale * image->width);
            maxY = std::max(maxY, element.y + element.scale * image->height);
        }
    }
    return { minX, minY, std::max(maxX - minX, 0.0f), std::max(maxY - minY, 0.0f) };
}

PointI DynamicInterface::GetSize() const
{
    const RectF bounds = GetBounds();
    return { std::max(TruncToInt(bounds.width), 0), std::max(TruncToInt(bounds.height), 0) };
}

void DynamicInterface::CenterIn(const RectF& rect)
{
    if (m_elements.empty())
        return;
    const RectF bounds = GetBounds();
    const float dx = (rect.x + rect.width * 0.5f) - (bounds.x + bounds.width * 0.5f);
    const float dy = (rect.y + rect.height * 0.5f) - (bounds.y + bounds.height * 0.5f);
    const auto moveRect = [&](RectF& r) {
        r.x = SnapEven(r.x + dx);
        r.y = SnapEven(r.y + dy);
    };
    for (Element& element : m_elements) {
        element.x = SnapEven(element.x + dx);
        element.y = SnapEven(element.y + dy);
        // A text drawn in a rectangle is drawn where the rectangle is, so it
        // moves with its position or centring would not show.
        if (auto* styled = std::get_if<StyledTextPayload>(&element.payload))
            moveRect(styled->rect);
        else if (auto* inRect = std::get_if<TextInRectPayload>(&element.payload))
            moveRect(inRect->rect);
    }
}

}
