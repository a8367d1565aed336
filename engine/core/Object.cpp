#include "engine/core/Object.h"

namespace Kest {

const Metainfo* Object::StaticMetainfo()
{
    static const Metainfo record { "Object", nullptr };
    return &record;
}

bool Object::IsKindOf(const Metainfo* record) const
{
    return MetainfoDerivesFrom(GetMetainfo(), record);
}

bool IsKindOf(const Object* object, const Metainfo* record)
{
    return object && object->IsKindOf(record);
}

bool MetainfoDerivesFrom(const Metainfo* record, const Metainfo* ancestor)
{
    if (!ancestor)
        return false;
    for (const Metainfo* r = record; r; r = r->parent) {
        if (r == ancestor)
            return true;
    }
    return false;
}

}
