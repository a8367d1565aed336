#include "engine/render/ReloadableRenderTechnique.h"

namespace Kest {

ReloadableRenderTechnique::~ReloadableRenderTechnique() = default;

void ReloadableRenderTechnique::Apply(RenderDevice* device, const void* params)
{
    if (m_technique)
        m_technique->Apply(device, params);
}

}
