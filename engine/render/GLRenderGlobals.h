#pragma once

#include "engine/render/Matrix4.h"
#include "engine/render/RenderGlobals.h"

#include <cstdint>

namespace Kest {

// Uploads "u_matrix_p" (projection), "u_matrix_mv" (world x view) and
// "u_matrix_mvp" (world x view x projection), each only when one of its
// factors was set since the previous Apply. Uniform values do not outlive a
// frame, so the matrices must be set again in every frame.
class GLRenderGlobals : public RenderGlobals {
public:
    void SetProjection(const Matrix4& matrix) override;
    void SetView(const Matrix4& matrix) override;
    void SetWorld(const Matrix4& matrix) override;
    void Apply(RenderDevice* device) override;

    static const uint32_t ProjectionHash;
    static const uint32_t ModelViewHash;
    static const uint32_t ModelViewProjectionHash;

private:
    Matrix4 m_projection;
    Matrix4 m_view;
    Matrix4 m_world;
    bool m_projectionChanged { false };
    bool m_viewChanged { false };
    bool m_worldChanged { false };
};

}
