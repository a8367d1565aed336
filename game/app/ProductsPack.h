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
    // Adds (type, minus the amount, extra 0).
    void Subtract(const Product& product);
    void Subtract(const ProductsPack& other);

    // Removes the first product of the type; nothing when absent.
    void Remove(ProductType type);
    // Sets the amount of the first product of the type; false (and nothing
    // added) when absent. keepZero is not applied: a zero set here stays.
    bool SetAmount(ProductType type, int64_t amount);
    // Extra i of product i, for every index below both counts.
    void SetExtras(const Array<int32_t>& extras);
    // Count 0; the storage stays.
    void Clear() { m_products.Clear(); }

    // Every amount times the factor, rounded half away from zero; products
    // whose amount becomes 0 stay, extras are kept. A factor of 0 empties the
    // pack whatever keepZero says. A result beyond the 64-bit range is held at
    // the nearest end of it; a factor that is not a number gives 0.
    void Multiply(float factor);
    void Negate() { Multiply(-1.0f); }
    ProductsPack GetMultiplied(float factor) const;
    ProductsPack GetNegated() const { return GetMultiplied(-1.0f); }
    ProductsPack operator-() const { return GetNegated(); }
    // For each product of this pack in order, its amount minus the other's
    // amount of its type, added to a new default pack: equal amounts leave
    // nothing, types only the other holds are not included.
    ProductsPack GetDifference(const ProductsPack& other) const;

    // Amount of the first product of the type, 0 when absent.
    int64_t GetAmount(ProductType type) const;
    // The first product of the type, or (type, 0) when absent.
    Product GetProduct(ProductType type) const;
    // The amount is above 0.
    bool Contains(ProductType type) const { return GetAmount(type) > 0; }
    // No products, or all amounts 0.
    bool IsEmpty() const;
    bool HasNegative() const;
    // Sum of all amounts, wrapping as Add does.
    int64_t GetTotalAmount() const;
    // The first product, or the default product when empty.
    Product GetFirst() const;
    int64_t GetFirstAmount() const { return GetFirst().GetAmount(); }
    ProductType GetFirstType() const { return GetFirst().GetType(); }
    // The first item / resource, else the first product, else the default one.
    Product GetFirstItem() const;
    Product GetFirstResource() const;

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
    bool IsEqual(const ProductsPack& other) const;
    bool operator==(const ProductsPack& other) const { return IsEqual(other); }
    bool operator!=(const ProductsPack& other) const { return !IsEqual(other); }

    // One process-wide empty pack, for callers that hand out a reference.
    static const ProductsPack& Empty();

private:
    int32_t IndexOf(ProductType type) const;

    Array<Product> m_products;
    bool m_keepZero { false };
};

// A copy of the first pack with every product of the second added or subtracted.
ProductsPack operator+(const ProductsPack& first, const ProductsPack& second);
ProductsPack operator-(const ProductsPack& first, const ProductsPack& second);

}
