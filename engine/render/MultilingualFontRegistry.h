#pragma once

#include "engine/render/FontOverrideTable.h"
#include "engine/render/FontRegistry.h"

#include <functional>
#include <memory>

namespace Kest {

// The registry the game installs: a font name is "family:style" (split at
// the last colon), and the family may be replaced per language from the
// override table, so a language whose script the default families lack gets
// a family that has its glyphs. The language is read at every request.
class MultilingualFontRegistry : public FontRegistry {
    KEST_METAINFO(MultilingualFontRegistry, FontRegistry)
public:
    // The font of a family (after the override) for a style and size.
    using FontSource =
        std::function<std::shared_ptr<Font>(const StringT<char>& family, const StringT<char>& style, int32_t size)>;
    using LanguageSource = std::function<StringT<char>()>;

    explicit MultilingualFontRegistry(std::unique_ptr<FontOverrideTable> table);
    ~MultilingualFontRegistry() override;

    std::shared_ptr<Font> GetFont(const StringT<char>& name, int32_t size) override;

    // Splits at the last colon past the first character; otherwise the
    // family is empty and the style is the whole name.
    static void SplitName(const StringT<char>& name, StringT<char>& family, StringT<char>& style);

    // The font family resource's font unless replaced; none for a family
    // without a resource.
    void SetFontSource(FontSource source) { m_fontSource = std::move(source); }
    static std::shared_ptr<Font> GetFamilyFont(const StringT<char>& family, const StringT<char>& style, int32_t size);
    // The current language code: the application's (RenderServices) unless
    // replaced.
    void SetLanguageSource(LanguageSource source) { m_languageSource = std::move(source); }
    const FontOverrideTable& GetTable() const { return *m_table; }

private:
    std::unique_ptr<FontOverrideTable> m_table;
    FontSource m_fontSource;
    LanguageSource m_languageSource;
};

}
