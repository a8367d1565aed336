#include "game/app/ProductsPack.h"

namespace Kest {

ProductsPack::ProductsPack(const Product& product)
{
    m_products.Add(product);
}

ProductsPack::ProductsPack(ProductType type, int64_t amount)
{
    if (amount != 0)
        Add(Product(type, amount, 0));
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
