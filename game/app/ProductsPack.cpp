#include "game/app/ProductsPack.h"

#include "engine/text/NumberText.h"
#include "engine/text/StringT.h"
#include "game/app/ProductGroupNames.h"
#include "game/app/ProductTypeGroups.h"

#include <cmath>

namespace Kest {

namespace {

// Chances, ranges, alternatives, quest tags and drop references make a text
// random; a "-" right behind the first ":" is only the sign of an amount.
bool IsRandomPackText(const StringT<char>& text)
{
    for (const char* marker : { "^", "[", "(", "|", "dropid" })
        if (text.Contains(marker))
            return true;
    const int32_t dash = text.Find('-');
    if (dash < 0)
        return false;
    const int32_t colon = text.Find(':');
    return colon < 0 || dash != colon + 1;
}

// Sums wrap instead of overflowing, as the saved 64-bit amounts always have.
int64_t WrappingSum(int64_t first, int64_t second)
{
    return static_cast<int64_t>(static_cast<uint64_t>(first) + static_cast<uint64_t>(second));
}

// Negating the smallest amount wraps back to itself.
int64_t WrappingNegation(int64_t amount)
{
    return static_cast<int64_t>(0u - static_cast<uint64_t>(amount));
}

// Half away from zero. Converting a double beyond the 64-bit range to an
// integer is undefined, so such results are held at the ends of the range.
int64_t ScaledAmount(int64_t amount, float factor)
{
    const double scaled = std::round(static_cast<double>(amount) * static_cast<double>(factor));
    if (std::isnan(scaled))
        return 0;
    // 2^63 is the first double past the largest amount.
    if (scaled >= 9223372036854775808.0)
        return INT64_MAX;
    if (scaled < -9223372036854775808.0)
        return INT64_MIN;
    return static_cast<int64_t>(scaled);
}

}

ProductsPack::ProductsPack(const Product& product)
{
    m_products.Add(product);
}

ProductsPack::ProductsPack(ProductType type, int64_t amount)
{
    if (amount != 0)
        Add(Product(type, amount, 0));
}

ProductsPack::ProductsPack(StringViewT<char> text)
{
    const StringT<char> whole(text);
    if (whole.IsEmpty() || IsRandomPackText(whole))
        return;
    Array<StringT<char>> items;
    SplitString(whole, ",", items, false);
    Array<StringT<char>> pieces;
    for (const StringT<char>& item : items) {
        SplitString(item, ":", pieces, false);
        if (pieces.Count() != 2)
            continue;
        const StringT<char> name = pieces[0].Trim();
        ProductType type(name);
        if (type.IsNone())
            type = ProductType::FromLegacyBoostName(name);
        if (type.IsNone())
            continue;
        Add(type, ParseInt64(pieces[1].Trim()));
    }
}

void ProductsPack::Add(const Product& product)
{
    if (product.GetAmount() == 0 && !m_keepZero)
        return;
    const int32_t index = IndexOf(product.GetType());
    if (index < 0) {
        m_products.Add(product);
        return;
    }
    Product& held = m_products[index];
    // Wrapping sums, as the 64-bit and 32-bit fields of the saved data do.
    held.SetAmount(WrappingSum(held.GetAmount(), product.GetAmount()));
    held.SetExtra(static_cast<int32_t>(static_cast<uint32_t>(held.GetExtra()) + static_cast<uint32_t>(product.GetExtra())));
    if (held.GetAmount() == 0 && !m_keepZero)
        m_products.RemoveAt(index);
}

void ProductsPack::Add(const ProductsPack& other)
{
    if (&other == this) {
        const ProductsPack copy(other);
        Add(copy);
        return;
    }
    for (const Product& product : other)
        Add(product);
}

void ProductsPack::Subtract(const Product& product)
{
    Add(Product(product.GetType(), WrappingNegation(product.GetAmount()), 0));
}

void ProductsPack::Subtract(const ProductsPack& other)
{
    if (&other == this) {
        const ProductsPack copy(other);
        Subtract(copy);
        return;
    }
    for (const Product& product : other)
        Subtract(product);
}

void ProductsPack::Remove(ProductType type)
{
    m_products.RemoveAt(IndexOf(type));
}

bool ProductsPack::SetAmount(ProductType type, int64_t amount)
{
    const int32_t index = IndexOf(type);
    if (index < 0)
        return false;
    m_products[index].SetAmount(amount);
    return true;
}

void ProductsPack::SetExtras(const Array<int32_t>& extras)
{
    for (int32_t i = 0; i < m_products.Count() && i < extras.Count(); ++i)
        m_products[i].SetExtra(extras[i]);
}

void ProductsPack::Multiply(float factor)
{
    if (factor == 0.0f) {
        m_products.Clear();
        return;
    }
    for (int32_t i = m_products.Count() - 1; i >= 0; --i)
        m_products[i].SetAmount(ScaledAmount(m_products[i].GetAmount(), factor));
}

ProductsPack ProductsPack::GetMultiplied(float factor) const
{
    ProductsPack result(*this);
    result.Multiply(factor);
    return result;
}

ProductsPack ProductsPack::GetDifference(const ProductsPack& other) const
{
    ProductsPack difference;
    for (const Product& product : m_products) {
        const int64_t amount = WrappingSum(product.GetAmount(), WrappingNegation(other.GetAmount(product.GetType())));
        difference.Add(Product(product.GetType(), amount, 0));
    }
    return difference;
}

int64_t ProductsPack::GetAmount(ProductType type) const
{
    const int32_t index = IndexOf(type);
    return index >= 0 ? m_products[index].GetAmount() : 0;
}

Product ProductsPack::GetProduct(ProductType type) const
{
    const int32_t index = IndexOf(type);
    return index >= 0 ? m_products[index] : Product(type, 0, 0);
}

bool ProductsPack::IsEmpty() const
{
    for (const Product& product : m_products)
        if (product.GetAmount() != 0)
            return false;
    return true;
}

bool ProductsPack::HasNegative() const
{
    for (const Product& product : m_products)
        if (product.GetAmount() < 0)
            return true;
    return false;
}

int64_t ProductsPack::GetTotalAmount() const
{
    int64_t total = 0;
    for (const Product& product : m_products)
        total = WrappingSum(total, product.GetAmount());
    return total;
}

Product ProductsPack::GetFirst() const
{
    return m_products.IsEmpty() ? Product() : m_products[0];
}

Product ProductsPack::GetFirstItem() const
{
    for (const Product& product : m_products)
        if (ProductTypeGroups::IsInGroup(product.GetType(), ProductGroups::Item))
            return product;
    return GetFirst();
}

Product ProductsPack::GetFirstResource() const
{
    for (const Product& product : m_products)
        if (ProductTypeGroups::IsInGroup(product.GetType(), ProductGroups::Resource))
            return product;
    return GetFirst();
}

const ProductsPack& ProductsPack::Empty()
{
    static const ProductsPack empty;
    return empty;
}

bool ProductsPack::IsEqual(const ProductsPack& other) const
{
    if (GetCount() != other.GetCount())
        return false;
    for (int32_t i = GetCount() - 1; i >= 0; --i)
        if (other.GetAmount(m_products[i].GetType()) != m_products[i].GetAmount())
            return false;
    return true;
}

int32_t ProductsPack::IndexOf(ProductType type) const
{
    // Handle equality, not the ids: it needs no look into the entries.
    for (int32_t i = 0; i < m_products.Count(); ++i)
        if (m_products[i].GetType() == type)
            return i;
    return -1;
}

ProductsPack operator+(const ProductsPack& first, const ProductsPack& second)
{
    ProductsPack result(first);
    result.Add(second);
    return result;
}

ProductsPack operator-(const ProductsPack& first, const ProductsPack& second)
{
    ProductsPack result(first);
    result.Subtract(second);
    return result;
}

}
