#include "engine/json/JsonObjectIdIndex.h"

#include "engine/json/JsonObject.h"

namespace Kest {

JsonObjectIdIndex::JsonObjectIdIndex(const JsonObject* value)
{
    const JsonArrayCollection* items = value != nullptr ? value->AsArray() : nullptr;
    if (items == nullptr)
        return;
    for (const auto& item : items->GetItems()) {
        JsonObjectCollection* object = item->AsObject();
        if (object == nullptr)
            continue;
        const JsonObject* idValue = object->Find("_id");
        const ObjectId id = idValue != nullptr ? ObjectId::FromString(idValue->ToString()) : ObjectId();
        const int32_t slot = m_slots.Count();
        m_slots.Add(object);
        m_buckets[id.GetBucket()].Add(Entry { id, slot, object });
    }
}

JsonObjectCollection* JsonObjectIdIndex::Find(const ObjectId& id) const
{
    const Array<Entry>& bucket = m_buckets[id.GetBucket()];
    const int32_t index = FindInBucket(bucket, id);
    return index >= 0 ? bucket[index].object : nullptr;
}

bool JsonObjectIdIndex::Remove(const ObjectId& id)
{
    Array<Entry>& bucket = m_buckets[id.GetBucket()];
    const int32_t index = FindInBucket(bucket, id);
    if (index < 0)
        return false;
    m_slots[bucket[index].slot] = nullptr;
    bucket.RemoveAt(index);
    return true;
}

int32_t JsonObjectIdIndex::FindInBucket(const Array<Entry>& bucket, const ObjectId& id) const
{
    for (int32_t i = 0; i < bucket.Count(); ++i)
        if (bucket[i].id == id)
            return i;
    return -1;
}

}
