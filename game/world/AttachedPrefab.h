#pragma once

#include "engine/render/AttachedObject.h"
#include "game/level/CreatureSettings.h"

namespace Kest {

class Model3DTransformProvider;

// A prefab of the level fixed to a joint of a creature. It draws as a level
// entity of its own, so the creature's drawer does not draw it; it follows
// the joint's translation and the creature's turn.
class AttachedPrefab : public AttachedObject {
public:
    AttachedPrefab(Skeleton* skeleton, const AttachedPrefabDescription& description,
                   Model3DTransformProvider* transform);

    void SetTime(float seconds) override { m_time = seconds; }
    void ApplyTransform(const Matrix4& world, float visibility, int32_t drawMode, uint32_t modeColor) override;

    const AttachedPrefabDescription& GetDescription() const { return m_description; }
    // Where the prefab stands: the world translation with y turned down.
    const float* GetPosition() const { return m_position; }
    float GetVisibility() const { return m_visibility; }
    float GetTime() const { return m_time; }

private:
    AttachedPrefabDescription m_description;
    Model3DTransformProvider* m_transform { nullptr };
    float m_position[3] { 0.0f, 0.0f, 0.0f };
    float m_visibility { 0.0f };
    int32_t m_drawMode { 0 };
    uint32_t m_modeColor { 0 };
    float m_time { 0.0f };
};

}
