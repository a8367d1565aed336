#include "engine/ui/TokenableCounter.h"

namespace Kest {

TokenPtr<void> TokenableCounter::CreateToken()
{
    ++m_count;
    if (m_onChanged)
        m_onChanged();
    // Every token shares one key: the table keeps duplicates apart by token.
    return Tokenable<void>::CreateToken(this);
}

void TokenableCounter::RemoveListener(void* key)
{
    --m_count;
    if (m_onChanged)
        m_onChanged();
}

void TokenableCounter::SetOnChanged(std::function<void()> onChanged)
{
    m_onChanged = nullptr;
    m_onChanged = std::move(onChanged);
}

}
