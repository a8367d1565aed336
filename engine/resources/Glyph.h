#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <unordered_map>
#include <utility>

namespace Kest {

// One character of a font: where it lies on the glyph pages and how it sits
// on the line. The pen's y is the top of the line box.
struct Glyph {
    uint32_t code { 0 }; // one UTF-16 unit
    // Texture rectangle in page pixels; the same in every layer's texture.
    float x { 0.0f };
    float y { 0.0f };
    float w { 0.0f };
    float h { 0.0f };
    // Drawn quad relative to the pen position.
    float offsetX { 0.0f };
    float offsetY { 0.0f };
    float drawnWidth { 0.0f };
    float drawnHeight { 0.0f };
    float advance { 0.0f };
    // Extra advance when the keyed unit follows this one.
    std::map<uint32_t, float> kerning;

    // The advance when `next` follows (0 for none), kerning included.
    float GetAdvance(uint32_t next) const
    {
        if (next == 0 || kerning.empty())
            return advance;
        const auto found = kerning.find(next);
        return found == kerning.end() ? advance : advance + found->second;
    }
};

// Glyph codes hash with FNV-1a over their four little-endian bytes.
struct GlyphCodeHash {
    size_t operator()(uint32_t code) const
    {
        uint32_t hash = 2166136261u;
        for (int i = 0; i < 4; ++i) {
            hash ^= (code >> (8 * i)) & 0xFFu;
            hash *= 16777619u;
        }
        return hash;
    }
};

// The glyphs of one font size by UTF-16 unit. A missing unit is no error:
// layout and renderers fall back to the family's fallback box.
class GlyphTable {
public:
    GlyphTable() = default;
    GlyphTable(const GlyphTable& other) : m_glyphs(other.m_glyphs) { RebuildDirect(); }
    // Map nodes move with the map, so the direct pointers stay valid.
    GlyphTable(GlyphTable&& other) noexcept : m_glyphs(std::move(other.m_glyphs)), m_direct(other.m_direct)
    {
        other.m_glyphs.clear();
        other.m_direct.fill(nullptr);
    }
    GlyphTable& operator=(const GlyphTable& other)
    {
        if (this != &other) {
            m_glyphs = other.m_glyphs;
            RebuildDirect();
        }
        return *this;
    }
    GlyphTable& operator=(GlyphTable&& other) noexcept
    {
        if (this != &other) {
            m_glyphs = std::move(other.m_glyphs);
            m_direct = other.m_direct;
            other.m_glyphs.clear();
            other.m_direct.fill(nullptr);
        }
        return *this;
    }

    const Glyph* Find(uint32_t code) const
    {
        // Most text is Latin: those units skip the hash lookup.
        if (code < DirectCount)
            return m_direct[code];
        const auto found = m_glyphs.find(code);
        return found == m_glyphs.end() ? nullptr : &found->second;
    }
    bool Contains(uint32_t code) const { return Find(code) != nullptr; }
    // Adds the glyph unless its code is present; true when added.
    bool Insert(const Glyph& glyph) { return Remember(m_glyphs.emplace(glyph.code, glyph)); }
    bool Insert(Glyph&& glyph)
    {
        const uint32_t code = glyph.code;
        return Remember(m_glyphs.emplace(code, std::move(glyph)));
    }
    // Adds or replaces.
    void Set(const Glyph& glyph)
    {
        Glyph& stored = m_glyphs[glyph.code];
        stored = glyph;
        if (glyph.code < DirectCount)
            m_direct[glyph.code] = &stored;
    }
    void Reserve(size_t count) { m_glyphs.reserve(count); }
    size_t Count() const { return m_glyphs.size(); }
    bool IsEmpty() const { return m_glyphs.empty(); }

    using Map = std::unordered_map<uint32_t, Glyph, GlyphCodeHash>;
    Map::const_iterator begin() const { return m_glyphs.begin(); }
    Map::const_iterator end() const { return m_glyphs.end(); }

private:
    static constexpr uint32_t DirectCount = 256;

    bool Remember(const std::pair<Map::iterator, bool>& result)
    {
        if (result.second && result.first->first < DirectCount)
            m_direct[result.first->first] = &result.first->second;
        return result.second;
    }
    void RebuildDirect()
    {
        m_direct.fill(nullptr);
        for (auto& entry : m_glyphs)
            if (entry.first < DirectCount)
                m_direct[entry.first] = &entry.second;
    }

    Map m_glyphs;
    std::array<const Glyph*, DirectCount> m_direct {};
};

}
