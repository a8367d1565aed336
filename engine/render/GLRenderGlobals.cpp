#include "engine/render/GLRenderGlobals.h"

#include "engine/render/NameHash.h"
#include "engine/render/RenderDevice.h"

namespace Kest {

namespace {

// GL reads uniform matrices column by column; uploading the columns of the
// engine's row-major matrix makes the shader see that matrix unchanged.
void Transpose(float* out, const Matrix4& matrix)
{
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column)
            out[column * 4 + row] = matrix.m[row * 4 + column];
    }
}

}

const uint32_t GLRenderGlobals::ProjectionHash = HashUniformName("u_matrix_p");
const uint32_t GLRenderGlobals::ModelViewHash = HashUniformName("u_matrix_mv");
const uint32_t GLRenderGlobals::ModelViewProjectionHash = HashUniformName("u_matrix_mvp");

void GLRenderGlobals::SetProjection(const Matrix4& matrix)
{
    m_projection = matrix;
    m_projectionChanged = true;
}

void GLRenderGlobals::SetView(const Matrix4& matrix)
{
    m_view = matrix;
    m_viewChanged = true;
}

void GLRenderGlobals::SetWorld(const Matrix4& matrix)
{
    m_world = matrix;
    m_worldChanged = true;
}

void GLRenderGlobals::Apply(RenderDevice* device)
{
    if (!device)
        return;
    float upload[16];
    if (m_projectionChanged) {
        Transpose(upload, m_projection);
        device->SetUniform(ProjectionHash, upload, sizeof(upload));
    }
    if (m_viewChanged || m_worldChanged || m_projectionChanged) {
        Matrix4 modelView;
        Matrix4::Multiply(modelView, m_world, m_view);
        if (m_viewChanged || m_worldChanged) {
            Transpose(upload, modelView);
            device->SetUniform(ModelViewHash, upload, sizeof(upload));
        }
        Matrix4 modelViewProjection;
        Matrix4::Multiply(modelViewProjection, modelView, m_projection);
        Transpose(upload, modelViewProjection);
        device->SetUniform(ModelViewProjectionHash, upload, sizeof(upload));
    }
    m_projectionChanged = false;
    m_viewChanged = false;
    m_worldChanged = false;
}

}
