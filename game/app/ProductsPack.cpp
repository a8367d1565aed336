#include "game/app/ProductsPack.h"

#include "engine/text/NumberText.h"
#include "engine/text/StringT.h"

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
    held.SetAmount(static_cast<int64_t>(static_cast<uint64_t>(held.GetAmount()) + static_cast<uint64_t>(product.GetAmount())));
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

void ProductsPack::Remove(ProductType type)
{
    m_products.RemoveAt(IndexOf(type));
}

int64_t ProductsPack::GetAmount(ProductType type) const
{
    const int32_t index = IndexOf(type);
    return index >= 0 ? m_products[index].GetAmount() : 0;
}

bool ProductsPack::IsEmpty() const
{
    for (const Product& product : m_products)
        if (product.GetAmount() != 0)
            return false;
    return true;
}

bool ProductsPack::operator==(const ProductsPack& other) const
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
    const int32_t id = type.GetId();
    for (int32_t i = 0; i < m_products.Count(); ++i)
        if (m_products[i].GetType().GetId() == id)
            return i;
    return -1;
}

}
