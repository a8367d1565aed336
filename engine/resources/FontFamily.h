#pragma once

#include "engine/resources/FontMetrics.h"
#include "engine/resources/FontStyle.h"
#include "engine/resources/Glyph.h"
#include "engine/resources/T3ResourceBase.h"
#include "engine/text/StringT.h"

#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>

namespace Kest {

class Font;
struct FontDescriptor;

// A typed resource: the glyphs of a font descriptor at its own size, the
// named styles of its style sheet, and the fonts made from them. Fonts of
// the same style and size are shared while anyone holds them.
// Main thread only, apart from loading.
class FontFamily : public T3ResourceBase {
    KEST_METAINFO(FontFamily, T3ResourceBase)
public:
    FontFamily() = default;
    ~FontFamily() override;

    // The family of that name from the typed resource manager, loaded
    // synchronously when needed; empty when it cannot be created. A family
    // whose load failed is still returned.
    static std::shared_ptr<FontFamily> Get(const StringT<char>& name);

    // size <= 0 means the default size. Never empty for a loaded family: a
    // missing style gives the default style.
    std::shared_ptr<Font> GetFont(const StringT<char>& styleName, int32_t size);
    // The style of that name, else the default style.
    const FontStyle& FindStyle(const StringT<char>& styleName) const;
    // The glyphs for that pixel size: the base table at the base size,
    // otherwise a scaled copy kept for the family's life.
    const GlyphTable* GetGlyphTable(int32_t size);
    // Takes everything from a loaded descriptor whose layer textures are
    // bound; the glyph records' kerning is attached here.
    void SetDescriptor(FontDescriptor& descriptor);

    // A family keeps its data when the manager parks it.
    void Unload() override {}

    const FontMetrics& GetBaseMetrics() const { return m_metrics; }
    const GlyphTable& GetBaseGlyphTable() const { return m_baseGlyphs; }
    int32_t GetDefaultSize() const { return m_defaultSize; }
    float GetFallbackAdvance() const { return m_fallbackAdvance; }
    float GetFallbackHeight() const { return m_fallbackHeight; }
    const FontStyle& GetDefaultStyle() const { return m_defaultStyle; }
    const std::unordered_map<StringT<char>, FontStyle>& GetStyles() const { return m_styles; }

private:
    // Zero-width space, and the no-break space as a copy of the space.
    void CompleteGlyphs(GlyphTable& table) const;

    std::unordered_map<StringT<char>, FontStyle> m_styles;
    FontStyle m_defaultStyle;
    float m_fallbackAdvance { 0.0f };
    float m_fallbackHeight { 0.0f };
    GlyphTable m_baseGlyphs;
    FontMetrics m_metrics;
    int32_t m_defaultSize { 0 };
    std::map<int32_t, std::unique_ptr<GlyphTable>> m_scaledTables;
    std::map<std::pair<StringT<char>, int32_t>, std::weak_ptr<Font>> m_fonts;
};

using FontFamilyPtr = std::shared_ptr<FontFamily>;

}
