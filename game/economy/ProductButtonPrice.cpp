#include "game/economy/ProductButtonPrice.h"

#include "engine/resources/Image.h"
#include "engine/text/NumberText.h"
#include "game/app/ProductsPack.h"
#include "game/economy/ProductsPackLine.h"
#include "game/level/ProductImages.h"

namespace Kest {

std::unique_ptr<UIButtonPrice> ProductButtonPrice::For(const Product& product)
{
    if (!product.IsSet())
        return nullptr;
    return std::make_unique<ProductButtonPrice>(product);
}

float ProductButtonPrice::MeasureWidth() const
{
    return MeasureProductsPackLine(ProductsPack(m_product), false);
}

Image ProductButtonPrice::GetIcon() const
{
    const Image& small = ProductImages::GetSmallImage(m_product);
    return small.IsEmpty() ? ProductImages::GetImage(m_product.GetType()) : small;
}

StringT<char16_t> ProductButtonPrice::GetAmountText() const
{
    return Int64ToWString(m_product.GetAmount());
}

}
