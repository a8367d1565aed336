#include "game/economy/ProductsPackLine.h"

#include "engine/resources/Font.h"
#include "engine/text/Format.h"
#include "game/app/ProductsPack.h"
#include "game/level/ProductImages.h"
#include "game/preload/SharedBundle.h"

namespace Kest {

namespace {

float TextWidth(const Font* font, const StringT<char16_t>& text)
{
    return font ? font->MeasureTextWidth(text.c_str(), text.Size()) : 0.0f;
}

// Packs merge a type on add, but a pack filled entry by entry may list one
// twice; the line then shows the type's total after each of its pictures.
// Summed with wrap-around: only the low 32 bits are shown.
int32_t TotalOf(const ProductsPack& pack, ProductType type)
{
    uint64_t total = 0;
    for (const Product& product : pack) {
        if (product.GetType() == type)
            total += static_cast<uint64_t>(product.GetAmount());
    }
    return static_cast<int32_t>(static_cast<uint32_t>(total));
}

}

float MeasureProductsPackLine(const ProductsPack& pack, bool largeIcons)
{
    const Font* font = Resources::SharedBundle::Get().fontSize18.get();
    float total = 0.0f;
    for (const Product& product : pack) {
        const ProductType type = product.GetType();
        const Image* image = &ProductImages::GetSmallImage(type);
        int32_t width = 0;
        if (image->IsEmpty() && largeIcons) {
            image = &ProductImages::GetImage(type);
            width = static_cast<int32_t>(image->GetFullWidth() / 3.0f);
        } else {
            width = static_cast<int32_t>(image->GetFullWidth());
        }
        const bool pictured = !image->IsEmpty();
        if (pictured) {
            total += static_cast<float>(width + 4);
        } else {
            StringT<char16_t> name = type.GetLocalizedName();
            name.Append(u' ');
            total += TextWidth(font, name);
        }
        const int32_t amount = TotalOf(pack, type);
        total += TextWidth(font, StringFormatW(pictured ? u"%i" : u"(x%i)", amount)) + 3.0f;
    }
    return total > 0.0f ? total - 3.0f : total;
}

}
