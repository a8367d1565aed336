#pragma once

#include "engine/core/Array.h"
#include "engine/text/StringViewT.h"
#include "game/app/Product.h"

#include <cstdint>

namespace Kest {

// A set of products that merges amounts of one type on add. Products keep the
// order in which their types were first added; unless keepZero is set, a zero
// amount is never added and a product whose amount sums to zero is removed.
class ProductsPack {
public:
    ProductsPack() = default;
    explicit ProductsPack(bool keepZero) : m_keepZero(keepZero) { }
    // Holds exactly that product, even with amount 0.
    explicit ProductsPack(const Product& product);
    // Empty, then (type, amount) added when the amount is not zero.
    ProductsPack(ProductType type, int64_t amount);
    // The text form "name:amount,name:amount": names are registered product
    // type names or old boost names, amounts signed 64-bit; amounts of one
    // type are summed. Unknown names, zero amounts and items that are not one
    // name and one amount are skipped. Texts in the random form (chances,
    // ranges, alternatives, quest tags, "dropid") need the drop tables, which
    // do not exist yet: they give an empty pack for now.
    explicit ProductsPack(StringViewT<char> text);
    // Without it a C string would pick the keepZero constructor.
    explicit ProductsPack(const char* text) : ProductsPack(StringViewT<char>(text)) { }

    // The merge rule every adding operation goes through.
    void Add(const Product& product);
    void Add(ProductType type, int64_t amount) { Add(Product(type, amount, 0)); }
    void Add(const ProductsPack& other);

    // Removes the first product of the type; nothing when absent.
    void Remove(ProductType type);
    // Count 0; the storage stays.
    void Clear() { m_products.Clear(); }

    // Amount of the first product of the type, 0 when absent.
    int64_t GetAmount(ProductType type) const;
    // No products, or all amounts 0.
    bool IsEmpty() const;

    int32_t GetCount() const { return m_products.Count(); }
    const Product& operator[](int32_t index) const { return m_products[index]; }
    const Product* begin() const { return m_products.begin(); }
    const Product* end() const { return m_products.end(); }
    const Array<Product>& GetProducts() const { return m_products; }
    Array<Product>& GetProducts() { return m_products; }

    bool GetKeepZero() const { return m_keepZero; }
    void SetKeepZero(bool keepZero) { m_keepZero = keepZero; }

    // Equal when both hold the same amount per type; order, extras and
    // keepZero do not matter.
    bool operator==(const ProductsPack& other) const;
    bool operator!=(const ProductsPack& other) const { return !(*this == other); }

private:
    int32_t IndexOf(ProductType type) const;

    Array<Product> m_products;
    bool m_keepZero { false };
};

}
