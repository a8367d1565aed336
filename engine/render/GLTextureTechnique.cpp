#include "engine/render/GLTextureTechnique.h"

#include "engine/render/GLTechniqueProgramLibrary.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderState.h"
#include "engine/render/StandardVertexLayouts.h"
#include "engine/render/TechniqueDescription.h"
#include "engine/render/TechniqueParams.h"

namespace Kest {

std::unique_ptr<GLTextureTechnique> GLTextureTechnique::Create(RenderDevice* device,
                                                               const GLTechniqueProgramLibrary& library,
                                                               const TechniqueDescription& description)
{
    auto technique = std::make_unique<GLTextureTechnique>(device, description);
    const auto& layout = StandardVertexLayouts::Standard();
    technique->m_state = MakeRenderState(device, description, library.GetTexturedProgram(), layout);
    technique->m_maskedState = MakeRenderState(device, description, library.GetTexturedMaskedProgram(), layout);
    if (!technique->m_state || !technique->m_maskedState)
        return nullptr;
    return technique;
}

GLTextureTechnique::GLTextureTechnique(RenderDevice* device, const TechniqueDescription& description)
    : GLRenderTechnique(device, description.normalizedTexcoords != 0)
{
}

GLTextureTechnique::~GLTextureTechnique() = default;

void GLTextureTechnique::Apply(RenderDevice* device, const void* params)
{
    if (!device)
        return;
    Texture* texture = params ? static_cast<const TextureParams*>(params)->texture : nullptr;
    const bool masked = BindTextureResource(device, texture);
    device->SetRenderState(masked ? m_maskedState.get() : m_state.get());
}

}
