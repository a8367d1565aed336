#include "engine/render/TextWithBackground.h"

#include "engine/render/Canvas.h"
#include "engine/resources/Font.h"
#include "engine/text/Encoding.h"

#include <cstring>

namespace Kest {

void DrawTextWithBackgroundW(Canvas& canvas, const char16_t* text, float x, float y, Color textColor,
                             int32_t flags, Color backgroundColor)
{
    Font* font = Font::GetDefault();
    if (!font || !text)
        return;
    int32_t length = 0;
    while (text[length] != 0)
        ++length;
    const float width = font->MeasureTextWidth(text, length);
    const float lineHeight = font->GetLineHeight();
    canvas.FillRect(backgroundColor, { x - 2.0f, y - 2.0f, width + 4.0f, lineHeight + 4.0f });
    font->DrawText(canvas, text, length, x, y, textColor, flags, 0);
}

void DrawTextWithBackground(Canvas& canvas, const char* text, float x, float y, Color textColor, int32_t flags,
                            Color backgroundColor)
{
    if (!text || !Font::GetDefault())
        return;
    const StringT<char16_t> wide = Utf8ToWide(text, static_cast<int32_t>(std::strlen(text)));
    DrawTextWithBackgroundW(canvas, wide.c_str(), x, y, textColor, flags, backgroundColor);
}

}
