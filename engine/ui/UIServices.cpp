#include "engine/ui/UIServices.h"

namespace Kest {

UIServices& UIServices::Get()
{
    static UIServices services;
    return services;
}

void UIServices::Reset()
{
    Get() = UIServices {};
}

Image GetUIImage(const StringT<char>& path, const char* group)
{
    if (path.IsEmpty())
        return Image {};
    const UIServices& services = UIServices::Get();
    if (services.imageResolver)
        return services.imageResolver(path, group);
    return Image {};
}

}
