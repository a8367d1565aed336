#include "engine/json/JsonObjectIterator.h"

namespace Kest {

JsonObjectIterator::Range JsonObjectIterator::Over(const JsonObjectCollection* collection)
{
    if (collection == nullptr)
        return Range {};
    return Range { collection->begin(), collection->end() };
}

JsonObjectIterator::JsonObjectIterator(JsonObjectCollection::Iterator begin, JsonObjectCollection::Iterator end)
    : m_position(begin)
    , m_end(end)
{
    if (!IsAtEnd() && !CurrentIsObject())
        Next();
    else
        SetCurrentItem();
}

void JsonObjectIterator::Next()
{
    if (IsAtEnd())
        return;
    do
        ++m_position;
    while (!IsAtEnd() && !CurrentIsObject());
    SetCurrentItem();
}

bool JsonObjectIterator::CurrentIsObject() const
{
    const JsonObject* value = m_position.GetValue();
    return value != nullptr && value->IsObject();
}

void JsonObjectIterator::SetCurrentItem()
{
    // Past the end the member cursor gives the shared empty text and no value.
    m_item.name = &m_position.GetName();
    m_item.accessor = Accessor(m_position.GetValue());
}

}
