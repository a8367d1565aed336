#include "game/level/LevelScreenBase.h"

#include "engine/core/Metainfo.h"
#include "game/level/LevelEffect.h"
#include "game/level/LevelScreenComponent.h"

#include <algorithm>

namespace Kest {

LevelScreenBase::LevelScreenBase() = default;

LevelScreenBase::~LevelScreenBase() = default;

void LevelScreenBase::CreateGrid(int32_t width, int32_t height)
{
    m_gridWidth = std::max(0, width);
    m_gridHeight = std::max(0, height);
    m_squares.clear();
    m_squares.reserve(static_cast<size_t>(m_gridWidth) * static_cast<size_t>(m_gridHeight));
    for (int32_t y = 0; y < m_gridHeight; ++y) {
        for (int32_t x = 0; x < m_gridWidth; ++x)
            m_squares.emplace_back(x, y);
    }
}

IzmSquare& LevelScreenBase::AddExtraSquare(int32_t x, int32_t y)
{
    return m_extraSquares.emplace_back(x, y);
}

IzmSquare* LevelScreenBase::GetSquare(int32_t x, int32_t y)
{
    if (m_squares.empty())
        return nullptr;
    IzmSquare* fallback = &m_squares.front();
    if (y < 0) {
        for (IzmSquare& square : m_extraSquares) {
            if (square.GetX() == x && square.GetY() == y)
                return &square;
        }
        return fallback;
    }
    if (x < 0 || x >= m_gridWidth || y >= m_gridHeight)
        return fallback;
    return &m_squares[static_cast<size_t>(y) * static_cast<size_t>(m_gridWidth) + static_cast<size_t>(x)];
}

void LevelScreenBase::SetSquareMapping(float a, float b, float c, float d, float originX, float originY)
{
    m_a = a;
    m_b = b;
    m_c = c;
    m_d = d;
    m_origin = { originX, originY };
}

PointF LevelScreenBase::ScreenToGrid(float x, float y) const
{
    const float dx = x - m_origin.x;
    const float dy = y - m_origin.y;
    const float determinant = m_a * m_d - m_c * m_b;
    if (determinant == 0.0f)
        return {};
    return { (m_d * dx - m_c * dy) / determinant, (m_a * dy - m_b * dx) / determinant };
}

PointF LevelScreenBase::GridToScreen(float u, float v) const
{
    return { m_a * u + m_c * v + m_origin.x, m_b * u + m_d * v + m_origin.y };
}

LevelScreenComponent* LevelScreenBase::AddComponent(std::unique_ptr<LevelScreenComponent> component)
{
    if (!component)
        return nullptr;
    m_components.push_back(std::move(component));
    return m_components.back().get();
}

LevelScreenComponent* LevelScreenBase::FindComponent(const Metainfo* kind) const
{
    for (const auto& component : m_components) {
        if (component->IsKindOf(kind))
            return component.get();
    }
    return nullptr;
}

void LevelScreenBase::RegisterEntity(uint32_t typeKey, LevelEntity* entity)
{
    if (entity)
        m_entities.push_back({ typeKey, entity });
}

LevelEntity* LevelScreenBase::FindFirstEntityOfType(uint32_t typeKey) const
{
    for (const EntityEntry& entry : m_entities) {
        if (entry.typeKey == typeKey)
            return entry.entity;
    }
    return nullptr;
}

void LevelScreenBase::RemoveEntity(LevelEntity* entity, bool)
{
    m_entities.erase(std::remove_if(m_entities.begin(), m_entities.end(),
                                    [entity](const EntityEntry& entry) { return entry.entity == entity; }),
                     m_entities.end());
}

void LevelScreenBase::AddEffect(LevelEffect* effect)
{
    if (effect && !HasEffect(effect))
        m_effects.push_back(effect);
}

void LevelScreenBase::RemoveEffect(LevelEffect* effect)
{
    auto found = std::find(m_effects.begin(), m_effects.end(), effect);
    if (found == m_effects.end())
        return;
    // An effect's update may remove it (or another one) while the list is walked.
    if (m_walkingEffects > 0)
        *found = nullptr;
    else
        m_effects.erase(found);
}

bool LevelScreenBase::HasEffect(const LevelEffect* effect) const
{
    return effect && std::find(m_effects.begin(), m_effects.end(), effect) != m_effects.end();
}

int32_t LevelScreenBase::GetEffectCount() const
{
    return static_cast<int32_t>(
        std::count_if(m_effects.begin(), m_effects.end(), [](const LevelEffect* effect) { return effect != nullptr; }));
}

void LevelScreenBase::UpdateEffects(float dt)
{
    ++m_walkingEffects;
    // Effects added during the walk wait for the next frame.
    const size_t count = m_effects.size();
    for (size_t i = 0; i < count; ++i) {
        if (LevelEffect* effect = m_effects[i])
            effect->UpdateEffect(dt);
    }
    if (--m_walkingEffects == 0)
        m_effects.erase(std::remove(m_effects.begin(), m_effects.end(), nullptr), m_effects.end());
}

RectF LevelScreenBase::GetVisibleLevelRect() const
{
    return { -m_scroll.x / m_zoom, -m_scroll.y / m_zoom, GetWidth() / m_zoom, GetHeight() / m_zoom };
}

}
