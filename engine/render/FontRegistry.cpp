#include "engine/render/FontRegistry.h"

#include "engine/resources/Font.h"

namespace Kest {

namespace {

std::unique_ptr<FontRegistry>& Installed()
{
    static std::unique_ptr<FontRegistry> registry;
    return registry;
}

}

FontRegistry::~FontRegistry() = default;

void FontRegistry::SetInstance(std::unique_ptr<FontRegistry> registry)
{
    Installed() = std::move(registry);
}

FontRegistry* FontRegistry::GetInstance()
{
    return Installed().get();
}

}
