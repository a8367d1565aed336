#include "engine/render/GLColorTechnique.h"

#include "engine/render/GLTechniqueProgramLibrary.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderState.h"
#include "engine/render/StandardVertexLayouts.h"
#include "engine/render/TechniqueDescription.h"

namespace Kest {

std::unique_ptr<GLColorTechnique> GLColorTechnique::Create(RenderDevice* device,
                                                           const GLTechniqueProgramLibrary& library,
                                                           const TechniqueDescription& description)
{
    auto technique = std::make_unique<GLColorTechnique>(device, description);
    technique->m_state = MakeRenderState(device, description, library.GetColorProgram(),
                                         StandardVertexLayouts::Standard());
    if (!technique->m_state)
        return nullptr;
    return technique;
}

GLColorTechnique::GLColorTechnique(RenderDevice* device, const TechniqueDescription& description)
    : GLRenderTechnique(device, description.normalizedTexcoords != 0)
{
}

GLColorTechnique::~GLColorTechnique() = default;

void GLColorTechnique::Apply(RenderDevice* device, const void* params)
{
    if (!device)
        return;
    device->SetRenderState(m_state.get());
    // The shared vertex shader reads the scale even though nothing is sampled.
    SetTexcoordScale(device, 0, 0.0f, 0.0f);
}

}
