#pragma once

#include "engine/render/Matrix4.h"
#include "engine/text/StringT.h"

#include <cstdint>

namespace Kest {

class Canvas;
class Skeleton;
struct Joint;

// Something fixed to a joint of a skeleton (found by the end of its name) at
// an offset; it follows the joint's current pose.
class AttachedObject {
public:
    AttachedObject(Skeleton* skeleton, const StringT<char>& jointName, const float offset[3]);
    virtual ~AttachedObject() = default;
    AttachedObject(const AttachedObject&) = delete;
    AttachedObject& operator=(const AttachedObject&) = delete;

    virtual void SetTime(float seconds) {}
    virtual void DrawAttached(Canvas& canvas) {}
    virtual void ApplyTransform(const Matrix4& world, float visibility, int32_t drawMode, uint32_t modeColor) = 0;

    // Places the object: the joint's pose relative to its bind scale, then the
    // offset, over the parent's world matrix.
    void UpdateTransform(const Matrix4& parentWorld, float visibility, int32_t drawMode, uint32_t modeColor);

    const Joint* GetJoint() const { return m_joint; }

private:
    const Joint* m_joint { nullptr };
    float m_offset[3] { 0.0f, 0.0f, 0.0f };
};

}
