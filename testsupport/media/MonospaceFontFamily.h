#pragma once

#include "engine/resources/Font.h"
#include "engine/resources/FontFamily.h"

#include <memory>

namespace Kest {
class Texture;
}

namespace Kest::Testing {

// A font family of fixed metrics, so tests can reckon positions by hand: at
// size 10 every character it has advances 6 pixels and a line is 12 high.
// It has printable ASCII, the letters of MonospaceFont::NonAsciiLetters and
// the characters the family makes itself (no-break space as wide as a space,
// zero-width space, U+E000 empty and U+E001 as wide as '|'), in the styles
// "Default", "Beige" and "RedBrightShadow", so tests can tell by style which
// font drew a text. MonospaceFont::Missing has no glyph. The family is named
// "Fonts/Mono". Without a page texture its texts draw no glyphs; with one,
// every style draws its glyphs from the page (glyph cells of 8 x 12 in rows
// of 16, printable ASCII first, then the non-ASCII letters).
struct MonospaceFont {
    static constexpr int32_t Size = 10;
    static constexpr float Advance = 6.0f;
    static constexpr float LineHeight = 12.0f;
    // Letters beyond ASCII with glyphs: e acute, u diaeresis, sharp s,
    // capital zhe, small omega.
    static constexpr const char16_t* NonAsciiLetters = u"\u00E9\u00FC\u00DF\u0416\u03C9";
    // The characters the family adds to any descriptor.
    static constexpr char16_t NoBreakSpace = 0x00A0;
    static constexpr char16_t ZeroWidthSpace = 0x200B;
    static constexpr char16_t Empty = 0xE000;
    static constexpr char16_t Bar = 0xE001;
    // A character without a glyph, for refusal tests: the snowman.
    static constexpr char16_t Missing = 0x2603;
};

std::shared_ptr<FontFamily> MakeMonospaceFamily(std::shared_ptr<Texture> page = nullptr);

// The family's plain font at size 10.
std::shared_ptr<Font> MakeMonospaceFont(std::shared_ptr<Texture> page = nullptr);

}
