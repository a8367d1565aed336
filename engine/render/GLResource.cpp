#include "engine/render/GLResource.h"

#include "engine/render/GLStateCache.h"
#include "engine/render/GLRenderDevice.h"

namespace Kest {

GLStateCache& GLResource::Cache() const
{
    return *m_device->GetStateCache();
}

const GLFunctions& GLResource::GL() const
{
    return m_device->GetStateCache()->GetFunctions();
}

}
