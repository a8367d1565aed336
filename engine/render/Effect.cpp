#include "engine/render/Effect.h"

#include "engine/render/RenderTechniqueFactory.h"
#include "engine/core/ComponentContainer.h"

namespace Kest {

Effect::Effect()
    : m_factory(ComponentContainer<Object>::Instance().Find<RenderTechniqueFactory>())
{
}

Effect::Effect(RenderTechniqueFactory* factory)
    : m_factory(factory)
{
}

Effect::~Effect() = default;

}
