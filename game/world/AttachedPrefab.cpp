#include "game/world/AttachedPrefab.h"

namespace Kest {

AttachedPrefab::AttachedPrefab(Skeleton* skeleton, const AttachedPrefabDescription& description,
                               Model3DTransformProvider* transform)
    : AttachedObject(skeleton, description.joint, description.offset)
    , m_description(description)
    , m_transform(transform)
{
}

void AttachedPrefab::ApplyTransform(const Matrix4& world, float visibility, int32_t drawMode, uint32_t modeColor)
{
    m_position[0] = world.At(3, 0);
    m_position[1] = -world.At(3, 1);
    m_position[2] = world.At(3, 2);
    m_visibility = visibility;
    m_drawMode = drawMode;
    m_modeColor = modeColor;
}

}
