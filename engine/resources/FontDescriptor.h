#pragma once

#include "engine/core/Array.h"
#include "engine/resources/FontMetrics.h"
#include "engine/resources/FontStyle.h"
#include "engine/text/StringT.h"

#include <cstdint>

namespace Kest {

class Stream;

struct KerningPair {
    uint32_t first { 0 };
    uint32_t second { 0 };
    float amount { 0.0f };
};

// A glyph as the descriptor gives it, before kerning is attached.
struct GlyphRecord {
    uint32_t code { 0 };
    float x { 0.0f };
    float y { 0.0f };
    float w { 0.0f };
    float h { 0.0f };
    float offsetX { 0.0f };
    float offsetY { 0.0f };
    float drawnWidth { 0.0f };
    float drawnHeight { 0.0f };
    float advance { 0.0f };
};

// What a font family is made from: the descriptor file (metrics, glyphs,
// kerning) and the style sheet (named styles of layers).
struct FontDescriptor {
    // Parses a descriptor from the stream's position to its end. False with
    // the reason in error; the descriptor is then not to be used.
    bool Read(Stream& stream, StringT<char>& error);

    float defaultSize { 0.0f }; // the size of a font asked for size 0
    FontMetrics metrics;
    Array<GlyphRecord> glyphs;
    Array<KerningPair> kerningPairs;
    Array<FontStyle> styles;
};

}
