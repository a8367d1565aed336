#include "game/social/GiftLabel.h"

#include "engine/resources/Font.h"
#include "engine/resources/FontFamily.h"
#include "engine/text/NumberText.h"
#include "engine/ui/Button.h"
#include "engine/ui/DynamicInterface.h"
#include "game/app/MyGameApp.h"
#include "game/level/ProductImages.h"

#include <cmath>
#include <memory>

namespace Kest {

namespace {

const char16_t* const LabelStyle = u"BeigeShadow";
constexpr uint32_t White = 0xFFFFFFFFu;
// Left aligned, centred vertically: the texts sit on the centre line of
// their rectangles.
constexpr int32_t LabelFlags = 12;

// Odd positions blur the label's art on screens that halve coordinates.
int EvenTowardZero(int value)
{
    return value - value % 2;
}

int RoundHalfAway(float value)
{
    return static_cast<int>(std::round(value));
}

// The elements hold fonts by shared reference, the default font is a plain
// pointer: its family hands out the same face shared.
std::shared_ptr<Font> SharedDefaultFont(Font& font)
{
    if (font.GetFamily()) {
        if (std::shared_ptr<Font> shared
            = font.GetFamily()->GetFont(font.GetStyleName(), static_cast<int32_t>(font.GetMetrics().size)))
            return shared;
    }
    // A font outside any family lives for the process like the default font itself.
    return std::shared_ptr<Font>(std::shared_ptr<Font>(), &font);
}

}

void LayoutGiftLabel(Button& button, const StringT<char16_t>& caption, const Product& productAmount)
{
    Font* const defaultFont = Font::GetDefault();
    if (!defaultFont)
        return;
    const Image& icon = ProductImages::GetSmallImage(productAmount);
    const bool hasIcon = !icon.IsEmpty();
    const int iconWidth = hasIcon ? static_cast<int>(icon.GetFullWidth()) : 0;
    const int iconHeight = hasIcon ? static_cast<int>(icon.GetFullHeight()) : 0;

    StringT<char16_t> captionText = caption;
    // Without an icon the amount would touch the caption.
    if (!hasIcon)
        captionText.Append(u' ');
    StringT<char16_t> amountText = Int64ToWString(productAmount.GetAmount());

    const RectF& content = button.GetContentRect();
    int captionWidth = static_cast<int>(defaultFont->MeasureTextWidth(captionText.c_str(), captionText.Size()));
    int amountWidth = static_cast<int>(defaultFont->MeasureTextWidth(amountText.c_str(), amountText.Size()));
    const int lineHeight = static_cast<int>(defaultFont->GetMetrics().size + 2.0f);
    const int margin = static_cast<int>(content.width * 0.1f);
    const int centerY = RoundHalfAway(content.y + content.height * 0.5f);

    float scale = 1.0f;
    if (content.width < static_cast<float>(iconWidth + captionWidth + amountWidth + 2 * margin)) {
        const int textWidth = captionWidth + amountWidth;
        if (textWidth > 0)
            scale = (content.width - static_cast<float>(iconWidth) - static_cast<float>(2 * margin))
                / static_cast<float>(textWidth);
        captionWidth = RoundHalfAway(static_cast<float>(captionWidth) * scale);
        amountWidth = RoundHalfAway(static_cast<float>(amountWidth) * scale);
    }

    int x = EvenTowardZero(static_cast<int>(
        (content.width - static_cast<float>(iconWidth + captionWidth + amountWidth)) * 0.5f + content.x));
    const int textY = centerY - static_cast<int>(static_cast<float>(lineHeight) * 0.5f);

    // A shrunk text is drawn scaled about its left end on the centre line;
    // its rectangle is the drawn size before that scale, so the shrunk text
    // still finds room for its whole line and is not wrapped.
    const float pivotY = static_cast<float>(lineHeight) * 0.5f;
    const float unscale = scale > 0.0f ? 1.0f / scale : 1.0f;
    const StringT<char16_t> style(LabelStyle);
    const std::shared_ptr<Font> font = SharedDefaultFont(*defaultFont);
    DynamicInterface& ui = button.GetDynamicInterface();

    ui.AddLabel(std::move(captionText), style, font,
                RectF { static_cast<float>(x), static_cast<float>(textY),
                        static_cast<float>(captionWidth + 2) * unscale, static_cast<float>(lineHeight) },
                White, LabelFlags, 0.0f, scale, 0.0f, pivotY);
    x = EvenTowardZero(x + captionWidth);

    if (hasIcon) {
        const MyGameApp* app = MyGameApp::Instance();
        const float iconScale = app && app->GetSmallIcons() ? 0.75f : 1.0f;
        ui.AddImage(icon, static_cast<float>(x), static_cast<float>(centerY - static_cast<int>(iconHeight * 0.5f)),
                    White, iconScale, static_cast<float>(iconWidth) * 0.5f, static_cast<float>(iconHeight) * 0.5f);
        x = EvenTowardZero(x + iconWidth);
    }

    ui.AddLabel(std::move(amountText), style, font,
                RectF { static_cast<float>(x), static_cast<float>(textY), static_cast<float>(amountWidth) * unscale,
                        static_cast<float>(lineHeight) },
                White, LabelFlags, 0.0f, scale, 0.0f, pivotY);
}

}
