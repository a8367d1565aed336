#include "engine/resources/T3ResourceBase.h"

namespace Kest {

T3ResourceBase::~T3ResourceBase() = default;

void T3ResourceBase::SetState(ResourceState state)
{
    if (m_state.load() != state)
        m_state.store(state);
}

void T3ResourceBase::SetError(const StringT<char>& text)
{
    m_state.store(ResourceState::Failed);
    SetLastError(text);
}

}
