#pragma once

#include "engine/ui/UIWidget.h"
#include "game/app/ProductsPack.h"

namespace Kest {

// The widget that shows a pack of products as a line of items. So far only
// what the widget toolkit needs of it: taking the products to show.
class UIBaseProductsPack : public UIWidget {
    KEST_METAINFO(UIBaseProductsPack, UIWidget)
public:
    UIBaseProductsPack() = default;
    ~UIBaseProductsPack() override = default;

    // Replaces the shown products; building and laying out the items follows
    // with the product widgets themselves.
    virtual void SetProducts(const ProductsPack& products) { m_products = products; }
    const ProductsPack& GetProducts() const { return m_products; }

private:
    ProductsPack m_products;
};

}
