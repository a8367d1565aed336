#pragma once

#include "engine/ui/UIButtonPrice.h"
#include "game/app/Product.h"

#include <memory>

namespace Kest {

// A button's price made of one product: measured as a one-product line of the
// products pack line, shown with the product's small picture (its main picture
// when it has no small one) and its amount as a whole number.
class ProductButtonPrice : public UIButtonPrice {
public:
    explicit ProductButtonPrice(const Product& product) : m_product(product) { }

    // The price a button shows for the product; null, so the button shows its
    // caption alone, when the product's type is None and its amount 0.
    static std::unique_ptr<UIButtonPrice> For(const Product& product);

    float MeasureWidth() const override;
    Image GetIcon() const override;
    StringT<char16_t> GetAmountText() const override;

    const Product& GetProduct() const { return m_product; }

private:
    Product m_product;
};

}
