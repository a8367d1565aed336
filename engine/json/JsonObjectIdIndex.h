#pragma once

#include "engine/core/Array.h"
#include "engine/json/Forward.h"
#include "engine/text/ObjectId.h"

#include <cstdint>

namespace Kest {

// Finds the entries of a saved "objects" array by their "_id" member through a
// fixed 256-bucket hash on the id, instead of a linear search. It owns neither
// the objects nor their tree and must not outlive the tree.
class JsonObjectIdIndex {
public:
    static constexpr int32_t BucketCount = 256;

    // Enters every object item of an array in array order (other items are
    // skipped; an item without "_id" goes under the null id). Any value other
    // than an array gives an empty index.
    explicit JsonObjectIdIndex(const JsonObject* value);

    // The first object entered under the id, or null.
    JsonObjectCollection* Find(const ObjectId& id) const;
    // Forgets the first object entered under the id: its slot becomes null
    // (slots keep their numbers). False when the id is absent.
    bool Remove(const ObjectId& id);

    // Objects in source order, null where removed.
    const Array<JsonObjectCollection*>& GetObjects() const { return m_slots; }
    // No slots at all; removals do not make the index empty.
    bool IsEmpty() const { return m_slots.IsEmpty(); }

private:
    struct Entry {
        ObjectId id;
        int32_t slot { 0 };
        JsonObjectCollection* object { nullptr };
    };

    int32_t FindInBucket(const Array<Entry>& bucket, const ObjectId& id) const;

    Array<Entry> m_buckets[BucketCount];
    Array<JsonObjectCollection*> m_slots;
};

}
