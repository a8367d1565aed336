#include "engine/json/JsonArrayCollection.h"

namespace Kest {

std::unique_ptr<JsonArrayCollection> JsonArrayCollection::Create()
{
    return std::make_unique<JsonArrayCollection>();
}

JsonArrayCollection::~JsonArrayCollection() = default;

std::unique_ptr<JsonObject> JsonArrayCollection::Clone() const
{
    auto copy = Create();
    copy->m_items.reserve(m_items.size());
    for (const auto& item : m_items)
        copy->Append(item->Clone()); // a null clone is skipped by Append
    return copy;
}

JsonObject* JsonArrayCollection::Append(std::unique_ptr<JsonObject> item)
{
    if (!item)
        return nullptr;
    m_items.push_back(std::move(item));
    return m_items.back().get();
}

JsonArrayCollection* JsonArrayCollection::Append(std::unique_ptr<JsonArrayCollection> item)
{
    JsonArrayCollection* stored = item.get();
    return Append(std::unique_ptr<JsonObject>(std::move(item))) != nullptr ? stored : nullptr;
}

JsonObjectCollection* JsonArrayCollection::Append(std::unique_ptr<JsonObjectCollection> item)
{
    JsonObjectCollection* stored = item.get();
    return Append(std::unique_ptr<JsonObject>(std::move(item))) != nullptr ? stored : nullptr;
}

JsonObject* JsonArrayCollection::GetAt(int32_t index) const
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    return m_items[static_cast<size_t>(index)].get();
}

void JsonArrayCollection::Clear()
{
    m_items.clear();
}

void JsonArrayCollection::Reserve(int32_t count)
{
    if (count > 0)
        m_items.reserve(static_cast<size_t>(count));
}

}
