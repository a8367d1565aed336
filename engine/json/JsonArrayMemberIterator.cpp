#include "engine/json/JsonArrayMemberIterator.h"

namespace Kest {

JsonArrayMemberIterator::Range JsonArrayMemberIterator::Over(const JsonObjectCollection* collection)
{
    if (collection == nullptr)
        return Range {};
    return Range { collection->begin(), collection->end() };
}

JsonArrayMemberIterator::JsonArrayMemberIterator(JsonObjectCollection::Iterator begin,
                                                 JsonObjectCollection::Iterator end)
    : m_position(begin)
    , m_end(end)
{
    while (!IsAtEnd() && !CurrentIsArray())
        ++m_position;
    LoadCurrent();
}

void JsonArrayMemberIterator::Advance()
{
    if (IsAtEnd())
        return;
    do
        ++m_position;
    while (!IsAtEnd() && !CurrentIsArray());
    LoadCurrent();
}

bool JsonArrayMemberIterator::CurrentIsArray() const
{
    const JsonObject* value = m_position.GetValue();
    return value != nullptr && value->IsArray();
}

void JsonArrayMemberIterator::LoadCurrent()
{
    // Past the end the member cursor gives the shared empty text and no value.
    m_member.name = &m_position.GetName();
    JsonArrayCollection* array = nullptr;
    if (!IsAtEnd()) {
        JsonObject* value = m_position.GetValue();
        array = value != nullptr ? value->AsArray() : nullptr;
    }
    m_member.getArray = [array] { return array; };
}

}
