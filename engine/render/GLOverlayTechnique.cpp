#include "engine/render/GLOverlayTechnique.h"

#include "engine/render/GLTechniqueProgramLibrary.h"
#include "engine/render/NameHash.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderState.h"
#include "engine/render/StandardVertexLayouts.h"
#include "engine/render/TechniqueDescription.h"
#include "engine/render/TechniqueParams.h"

namespace Kest {

namespace {

constexpr uint32_t ColorHash = HashUniformName("u_color");

}

std::unique_ptr<GLOverlayTechnique> GLOverlayTechnique::Create(RenderDevice* device,
                                                               const GLTechniqueProgramLibrary& library,
                                                               const TechniqueDescription& description)
{
    auto technique = std::make_unique<GLOverlayTechnique>(device, description);
    const auto kind = static_cast<int32_t>(description.kind);
    const auto& layout = StandardVertexLayouts::Standard();
    technique->m_state = MakeRenderState(device, description, library.GetOverlayProgram(kind, false), layout);
    technique->m_maskedState = MakeRenderState(device, description, library.GetOverlayProgram(kind, true), layout);
    if (!technique->m_state || !technique->m_maskedState)
        return nullptr;
    return technique;
}

GLOverlayTechnique::GLOverlayTechnique(RenderDevice* device, const TechniqueDescription& description)
    : GLRenderTechnique(device, description.normalizedTexcoords != 0)
{
}

GLOverlayTechnique::~GLOverlayTechnique() = default;

void GLOverlayTechnique::Apply(RenderDevice* device, const void* params)
{
    if (!device)
        return;
    const auto* overlay = static_cast<const OverlayParams*>(params);
    const bool masked = BindTextureResource(device, overlay ? overlay->texture : nullptr);
    device->SetRenderState(masked ? m_maskedState.get() : m_state.get());
    float color[4] = { 0.0f, 0.0f, 0.0f, 0.0f };
    if (overlay) {
        for (int i = 0; i < 4; ++i)
            color[i] = overlay->color[i] * 0.003921569f;
    }
    device->SetUniform(ColorHash, color, sizeof(color));
}

}
