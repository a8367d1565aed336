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

}
