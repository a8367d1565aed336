#include "engine/render/RenderTechniqueFactory.h"

#include "engine/render/RenderGlobals.h"
#include "engine/render/RenderTechnique.h"

namespace Kest {

std::unique_ptr<RenderGlobals> RenderTechniqueFactory::CreateRenderGlobals()
{
    return nullptr;
}

std::unique_ptr<RenderTechnique> RenderTechniqueFactory::CreateColorTechnique(const TechniqueDescription&)
{
    return nullptr;
}

std::unique_ptr<RenderTechnique> RenderTechniqueFactory::CreateCrossfadeTechnique(const TechniqueDescription&)
{
    return nullptr;
}

std::unique_ptr<RenderTechnique> RenderTechniqueFactory::CreateSkinnedTechnique(const TechniqueDescription&)
{
    return nullptr;
}

}
