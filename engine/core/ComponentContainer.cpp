#include "engine/core/ComponentContainer.h"

namespace Kest {

template<>
ComponentContainer<Object>& ComponentContainer<Object>::Instance()
{
    static ComponentContainer<Object> instance;
    return instance;
}

}
