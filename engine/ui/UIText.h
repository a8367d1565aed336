#pragma once

#include "engine/ui/UIWidget.h"

#include <memory>

namespace Kest {

class Font;

// The layout widget that shows a line or block of text: a literal text or
// the localized text of a key, drawn in a style of a font family, aligned and
// word-wrapped in the widget's rectangle, faded by the effective alpha, and
// optionally scaled down so that a long text fits.
class UIText : public UIWidget {
    KEST_METAINFO(UIText, UIWidget)
public:
    UIText();
    ~UIText() override;

    void OnDraw(Canvas& canvas) override;
    // The font's textures (the default font's without one of its own), then
    // the children's.
    void CollectResources(ResourceCollector& set) override;
    // "leading", "scale", "scaleFactorX", "scaleFactorY", "scaleWidth",
    // "scaleHeight", "maxLines".
    void ApplyCustomProperties(const JsonArrayCollection& properties) override;
    void WriteMetainfo(MetainfoSink& sink) const override;

    // Shows this literal text from now on.
    virtual void SetText(const StringT<char16_t>& text);
    // Stores the key and its localized text; a widget showing a literal text
    // keeps showing it.
    virtual void SetLocalizationKey(const StringT<char>& key);
    virtual StringT<char16_t> GetDisplayedText() const;
    virtual void SetFont(std::shared_ptr<Font> font);
    // Null means the engine's default font.
    virtual std::shared_ptr<Font> GetFont() const { return m_font; }
    // For styled-text subclasses; nothing here.
    virtual void SetStyleArgument(int32_t argument) {}

    // Sizes the widget to the literal text.
    void FitToText();
    // Scales the text down (never up) until it fits maxLines widget widths.
    void ShrinkToFit();
    // Keeps the first maxLines lines of the literal text, each with a space after it.
    void TruncateToMaxLines();

    void SetLeading(float leading) { m_leading = leading; }
    float GetLeading() const { return m_leading; }
    void SetTextRotation(float degrees) { m_textRotation = degrees; }
    void SetStyleName(const StringT<char16_t>& name) { m_styleName = name; }
    const StringT<char16_t>& GetStyleName() const { return m_styleName; }
    const StringT<char>& GetLocalizationKey() const { return m_localizationKey; }
    const StringT<char16_t>& GetText() const { return m_text; }
    void SetAlignment(int32_t flags) { m_alignment = flags; }
    int32_t GetAlignment() const { return m_alignment; }
    float GetFontScale() const { return m_fontScale; }
    void SetFontScale(float scale) { m_fontScale = scale; }
    float GetMaxLines() const { return m_maxLines; }
    void SetMaxLines(float lines) { m_maxLines = lines; }
    PointF GetScalePivot() const { return { m_scalePivotX, m_scalePivotY }; }
    bool GetScaleWidth() const { return m_scaleWidth; }
    bool GetScaleHeight() const { return m_scaleHeight; }
    PointF GetTextOffset() const { return { m_textOffsetX, m_textOffsetY }; }
    // The box the text is drawn into, in widget coordinates before scaling.
    RectF GetTextBox() const;

protected:
    // The font to measure with: the widget's own or the engine's default.
    Font* MeasuringFont() const;
    // Every text this widget draws goes through here.
    virtual void PaintText(Canvas& canvas, Font& font, const StringT<char16_t>& text, const RectF& box, int32_t alpha);

private:
    std::shared_ptr<Font> m_font;
    StringT<char16_t> m_text;
    bool m_useLocalizedText { true };
    int32_t m_alignment { 0 };
    float m_leading { 0.0f };
    StringT<char> m_localizationKey;
    StringT<char16_t> m_localizedText;
    float m_fontScale { 1.0f };
    float m_scalePivotX { 0.5f };
    float m_scalePivotY { 0.5f };
    bool m_scaleWidth { true };
    bool m_scaleHeight { false };
    float m_maxLines { 1.0f };
    float m_textOffsetX { 0.0f };
    float m_textOffsetY { 0.0f };
    StringT<char16_t> m_styleName;
    float m_textRotation { 0.0f };
};

}
