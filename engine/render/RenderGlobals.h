#pragma once

#include "engine/render/Forward.h"

namespace Kest {

struct Matrix4;

// The projection, view and world matrices of a drawing context, uploaded as
// the uniforms every program reads. Made by the technique factory.
class RenderGlobals {
public:
    virtual ~RenderGlobals() = default;

    virtual void SetProjection(const Matrix4& matrix) = 0;
    virtual void SetView(const Matrix4& matrix) = 0;
    virtual void SetWorld(const Matrix4& matrix) = 0;
    // Uploads what was set since the last Apply.
    virtual void Apply(RenderDevice* device) = 0;
};

}
