#include "game/world/LevelEntity.h"

namespace Kest {

void LevelEntity::SetOriginPosition(float x, float y)
{
    m_origin = { x, y };
    SetPosition(x - m_anchor.x, y - m_anchor.y);
}

void LevelEntity::SetAnchorPoint(float x, float y)
{
    m_anchor = { x, y };
    SetPosition(m_origin.x - x, m_origin.y - y);
}

bool LevelEntity::LoadFromPrefab(const JsonObjectCollection&, const JsonObjectCollection&)
{
    return true;
}

void LevelEntity::ShowFloatingEffect(float squareX, float squareY, float width, float height, int32_t layer)
{
    if (!m_level)
        return;
    m_floating = { { squareX, squareY }, width, height, layer };
    m_hasFloating = true;
}

}
