#include "engine/render/RenderServices.h"

namespace Kest {

RenderServices& RenderServices::Get()
{
    static RenderServices services;
    return services;
}

void RenderServices::Reset()
{
    Get() = RenderServices {};
}

PointI RenderServices::LogicalScreenSize()
{
    const RenderServices& services = Get();
    return services.logicalScreenSize ? services.logicalScreenSize() : PointI {};
}

StringT<char> RenderServices::Language()
{
    const RenderServices& services = Get();
    return services.language ? services.language() : StringT<char>();
}

float RenderServices::PixelScale()
{
    const RenderServices& services = Get();
    return services.pixelScale ? services.pixelScale() : 1.0f;
}

bool RenderServices::DebugDisplay()
{
    const RenderServices& services = Get();
    return services.debugDisplay ? services.debugDisplay() : false;
}

}
