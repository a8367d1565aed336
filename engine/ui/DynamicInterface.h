#pragma once

#include "engine/core/Geometry.h"
#include "engine/resources/Image.h"
#include "engine/text/StringT.h"

#include <cstdint>
#include <memory>
#include <variant>
#include <vector>

namespace Kest {

class Canvas;
class Font;
class Texture;

// The ordered list of extra things a classic button draws over its face:
// prices with currency icons, amounts, badges, captions in text styles.
// Panels and dialogs fill it in code, usually right after Clear, and some
// centre the result in the face. It is only a drawing list: no input, no
// widget of its own; positions are in the owner's coordinates.
//
// Colours are 0xAARRGGBB words. Every Add takes, after its own arguments,
// the colour, then the scale and the scaling centre (relative to the
// position), and last atEnd: true draws the element over the others, false
// beneath them. Texts and fonts are moved in.
class DynamicInterface {
public:
    struct ImagePayload {
        Image image;
        float width { 0.0f };
        float height { 0.0f };
    };
    struct TextPayload {
        StringT<char16_t> text;
        std::shared_ptr<Font> font;
        int32_t flags { 0 };
    };
    struct TextInRectPayload {
        StringT<char16_t> text;
        std::shared_ptr<Font> font;
        int32_t flags { 0 };
        RectF rect;
    };
    // The font is looked up by style at draw time, in the base font's family
    // at its size. A rectangle without area means the text is drawn at the
    // element's position instead.
    struct StyledTextPayload {
        StringT<char16_t> text;
        StringT<char16_t> styleName;
        std::shared_ptr<Font> baseFont;
        int32_t flags { 0 };
        RectF rect;
        float extraLineSpacing { 0.0f };
    };
    // The order of the alternatives is the order Draw tests them in. The
    // texture is borrowed: its owner keeps it alive while it is listed.
    using Payload = std::variant<Texture*, ImagePayload, TextPayload, TextInRectPayload, StyledTextPayload>;

    struct Element {
        Payload payload;
        float x { 0.0f };
        float y { 0.0f };
        uint32_t color { 0 };
        float scale { 1.0f };
        float pivotX { 0.0f };
        float pivotY { 0.0f };
    };

    DynamicInterface() = default;
    virtual ~DynamicInterface();
    // Copies are deep, element by element (phrases clone their content).
    DynamicInterface(const DynamicInterface&) = default;
    DynamicInterface& operator=(const DynamicInterface&) = default;
    DynamicInterface(DynamicInterface&&) noexcept = default;
    DynamicInterface& operator=(DynamicInterface&&) noexcept = default;

    // Only the alpha byte of the colour counts: it fades every element.
    virtual void Draw(Canvas& canvas, uint32_t color, float offsetX, float offsetY);

    void AddTexture(Texture* texture, float x, float y, uint32_t color, float scale = 1.0f, float pivotX = 0.0f,
                    float pivotY = 0.0f, bool atEnd = true);
    // Drawn at the image's own (full) width and height.
    void AddImage(const Image& image, float x, float y, uint32_t color, float scale = 1.0f, float pivotX = 0.0f,
                  float pivotY = 0.0f, bool atEnd = true);
    void AddImage(const Image& image, float x, float y, float width, float height, uint32_t color,
                  float scale = 1.0f, float pivotX = 0.0f, float pivotY = 0.0f, bool atEnd = true);
    // The sized AddImage under a name that cannot be mistaken for the other.
    void AddImageSized(const Image& image, float x, float y, float width, float height, uint32_t color,
                       float scale = 1.0f, float pivotX = 0.0f, float pivotY = 0.0f, bool atEnd = true)
    {
        AddImage(image, x, y, width, height, color, scale, pivotX, pivotY, atEnd);
    }
    // flags: TextFlags.
    void AddText(StringT<char16_t> text, std::shared_ptr<Font> font, float x, float y, uint32_t color,
                 int32_t flags, float scale = 1.0f, float pivotX = 0.0f, float pivotY = 0.0f, bool atEnd = true);
    // Wrapped in the rectangle; the position is the rectangle's corner.
    void AddTextInRect(StringT<char16_t> text, std::shared_ptr<Font> font, const RectF& rect, uint32_t color,
                       int32_t flags, float scale = 1.0f, float pivotX = 0.0f, float pivotY = 0.0f,
                       bool atEnd = true);
    // A styled text wrapped in the rectangle. The line spacing has no default
    // on purpose: a scale written where it belongs would otherwise be taken
    // for it silently.
    void AddLabel(StringT<char16_t> text, const StringT<char16_t>& styleName, std::shared_ptr<Font> baseFont,
                  const RectF& rect, uint32_t color, int32_t flags, float extraLineSpacing, float scale = 1.0f,
                  float pivotX = 0.0f, float pivotY = 0.0f, bool atEnd = true);
    // A styled text at a point.
    void AddStyledText(StringT<char16_t> text, const StringT<char16_t>& styleName, std::shared_ptr<Font> baseFont,
                       float x, float y, uint32_t color, int32_t flags, float scale = 1.0f, float pivotX = 0.0f,
                       float pivotY = 0.0f, bool atEnd = true);

    // Drops every element; the fonts and images they held are released.
    void Clear() { m_elements.clear(); }
    bool IsEmpty() const { return m_elements.empty(); }
    int32_t GetCount() const { return static_cast<int32_t>(m_elements.size()); }
    const std::vector<Element>& GetElements() const { return m_elements; }

    // {minX, minY, width, height} over the elements' positions and the extent
    // of images and of texts in rectangles (at least one line high); textures
    // and point texts count by their position only. Empty: all zero.
    RectF GetBounds() const;
    // The bounds' width and height (x, y), truncated and at least 0.
    PointI GetSize() const;
    // Moves everything so the bounds' centre lands on the rectangle's centre,
    // each moved coordinate snapped to an even whole number (toward zero).
    void CenterIn(const RectF& rect);

protected:
    // Where the drawn pictures leave the list, so a subclass can watch them.
    // The canvas already carries the element's scale.
    virtual void PaintTexture(Canvas& canvas, Texture& texture, float x, float y, uint32_t argb);
    virtual void PaintImage(Canvas& canvas, const Image& image, const RectF& rect, uint32_t argb);
    virtual void PaintOutline(Canvas& canvas, const RectF& rect, uint32_t argb);

private:
    void Insert(Element element, bool atEnd);
    void DrawElement(Canvas& canvas, const Element& element, uint32_t argb, float offsetX, float offsetY);

    std::vector<Element> m_elements;
};

}
