#include "engine/resources/FontFamily.h"

#include "engine/core/Log.h"
#include "engine/resources/Font.h"
#include "engine/resources/FontDescriptor.h"
#include "engine/resources/T3ResourceManager.h"

#include <map>

namespace Kest {

namespace {

constexpr uint32_t kEmptyGlyph = 0xE000;
constexpr uint32_t kBarCopy = 0xE001;
constexpr uint32_t kZeroWidthSpace = 0x200B;
constexpr uint32_t kNoBreakSpace = 0x00A0;

Glyph EmptyGlyph(uint32_t code)
{
    Glyph glyph;
    glyph.code = code;
    return glyph;
}

}

FontFamily::~FontFamily() = default;

std::shared_ptr<FontFamily> FontFamily::Get(const StringT<char>& name)
{
    T3ResourcePtr resource = T3ResourceManager::Instance().GetResource(StaticMetainfo(), name);
    if (!resource || !resource->IsKindOf(StaticMetainfo()))
        return nullptr;
    return std::static_pointer_cast<FontFamily>(resource);
}

std::shared_ptr<Font> FontFamily::GetFont(const StringT<char>& styleName, int32_t size)
{
    if (size <= 0)
        size = m_defaultSize;
    auto key = std::make_pair(styleName, size);
    auto found = m_fonts.find(key);
    if (found != m_fonts.end()) {
        if (std::shared_ptr<Font> alive = found->second.lock())
            return alive;
    }
    // Throws bad_weak_ptr when the family is not owned by a shared reference:
    // a font must be able to keep its family alive.
    std::shared_ptr<FontFamily> self = std::static_pointer_cast<FontFamily>(shared_from_this());
    auto font = std::make_shared<Font>(std::move(self), FindStyle(styleName), size);
    m_fonts[std::move(key)] = font;
    return font;
}

const FontStyle& FontFamily::FindStyle(const StringT<char>& styleName) const
{
    const auto found = m_styles.find(styleName);
    return found == m_styles.end() ? m_defaultStyle : found->second;
}

const GlyphTable* FontFamily::GetGlyphTable(int32_t size)
{
    const auto found = m_scaledTables.find(size);
    if (found != m_scaledTables.end())
        return found->second.get();
    if (size == static_cast<int32_t>(m_metrics.size))
        return &m_baseGlyphs;
    const float factor = static_cast<float>(size) / m_metrics.size;
    auto table = std::make_unique<GlyphTable>();
    table->Reserve(m_baseGlyphs.Count());
    for (const auto& entry : m_baseGlyphs) {
        Glyph glyph = entry.second;
        glyph.offsetX *= factor;
        glyph.offsetY *= factor;
        glyph.drawnWidth *= factor;
        glyph.drawnHeight *= factor;
        glyph.advance *= factor;
        for (auto& kerning : glyph.kerning)
            kerning.second *= factor;
        table->Insert(std::move(glyph));
    }
    const GlyphTable* result = table.get();
    m_scaledTables[size] = std::move(table);
    return result;
}

void FontFamily::SetDescriptor(FontDescriptor& descriptor)
{
    m_metrics = descriptor.metrics;
    m_defaultSize = static_cast<int32_t>(descriptor.defaultSize);

    std::map<uint32_t, std::map<uint32_t, float>> kerningByFirst;
    for (const KerningPair& pair : descriptor.kerningPairs)
        kerningByFirst[pair.first][pair.second] = pair.amount;

    GlyphTable table;
    table.Reserve(static_cast<size_t>(descriptor.glyphs.Count()));
    for (const GlyphRecord& record : descriptor.glyphs) {
        if (table.Contains(record.code))
            continue; // the first glyph of a code stays
        Glyph glyph;
        glyph.code = record.code;
        glyph.x = record.x;
        glyph.y = record.y;
        glyph.w = record.w;
        glyph.h = record.h;
        glyph.offsetX = record.offsetX;
        glyph.offsetY = record.offsetY;
        glyph.drawnWidth = record.drawnWidth;
        glyph.drawnHeight = record.drawnHeight;
        glyph.advance = record.advance;
        const auto kerning = kerningByFirst.find(record.code);
        if (kerning != kerningByFirst.end())
            glyph.kerning = std::move(kerning->second);
        table.Insert(std::move(glyph));
    }

    for (FontStyle& style : descriptor.styles) {
        auto existing = m_styles.find(style.name);
        if (existing != m_styles.end()) {
            Log("[FontFamily]: warning: %s: Font style '%s' redefinition.\n", GetName().c_str(), style.name.c_str());
            existing->second = style;
        } else {
            existing = m_styles.emplace(style.name, style).first;
        }
        // The first style with layers becomes the default; after that only
        // one called "default" takes over.
        if (m_defaultStyle.layers.empty() || style.name == "default" || style.name == "Default")
            m_defaultStyle = existing->second;
    }

    if (!table.IsEmpty()) {
        const Glyph* reference = table.Find(u'A');
        if (!reference)
            reference = table.Find(u'?');
        if (reference) {
            m_fallbackAdvance = reference->advance;
            m_fallbackHeight = reference->offsetY + reference->h;
        }
    }

    table.Set(EmptyGlyph(kEmptyGlyph));
    if (const Glyph* bar = table.Find(u'|'); bar && !table.Contains(kBarCopy)) {
        Glyph copy = *bar;
        copy.code = kBarCopy;
        table.Insert(std::move(copy));
    }
    CompleteGlyphs(table);
    m_baseGlyphs = std::move(table);
}

void FontFamily::CompleteGlyphs(GlyphTable& table) const
{
    if (!table.Contains(kZeroWidthSpace))
        table.Insert(EmptyGlyph(kZeroWidthSpace));
    if (!table.Contains(kNoBreakSpace)) {
        if (const Glyph* space = table.Find(u' ')) {
            Glyph copy = *space;
            copy.code = kNoBreakSpace;
            table.Insert(std::move(copy));
        }
    }
}

}
