#pragma once

#include "engine/core/Array.h"
#include "engine/text/StringT.h"

#include <cstdint>
#include <vector>

namespace Kest {

// Text flags of Font::DrawText and Font::DrawTextInRect.
enum TextFlags : int32_t {
    TEXT_ALIGN_LEFT = 1,
    TEXT_ALIGN_RIGHT = 2,
    TEXT_ALIGN_HCENTER = 3,
    TEXT_ALIGN_BOTTOM = 8,
    TEXT_ALIGN_VCENTER = 12,
    TEXT_SNAP_EVEN = 16,
    TEXT_PEN_Y = 32,
};

// One line of broken text. A line whose characters were all trimmed has
// width 0, no text and count 0.
struct TextLine {
    float width { 0.0f }; // trailing blanks already left out
    const char16_t* text { nullptr };
    int32_t count { 0 };
};

// A positioned line as the renderers draw it: the pen position of its first
// glyph, y being the top of the line.
struct TextRun {
    float x { 0.0f };
    float y { 0.0f };
    const char16_t* text { nullptr };
    int32_t count { 0 };
};

// Line-break actions, one per UTF-16 unit (the values of the analysis).
enum class LineBreakAction : char {
    Mandatory = 0,   // a break must follow this unit
    Allowed = 1,     // a break may follow this unit
    None = 2,        // no break after this unit
    InsideChar = 3,  // not the last unit of a character
};

// The game's text-language code ("en" until set). "jp" makes line breaking
// follow the Japanese rules; every other code the English ones.
void SetTextLanguageCode(const StringT<char>& code);
StringT<char> GetTextLanguageCode();
// "ja" or "en", from the code above.
const char* GetLineBreakLanguageTag();

// Fills actions[0..count) for the text. Any thread.
void AnalyzeLineBreaks(const char16_t* text, int32_t count, char* actions);
// True when the text is letters and digits alone: its analysis then holds no
// break opportunity, every unit None but the last (Mandatory). Stops at the
// first other unit.
bool IsLettersAndDigitsOnly(const char16_t* text, int32_t count);

// Cuts text into lines (at line feeds) of unbreakable segments (words, and
// the blanks and punctuation between them on their own), for rich-text
// sentences. An empty text gives no lines.
std::vector<std::vector<StringT<char16_t>>> SplitTextSegments(const StringT<char16_t>& text);

}
