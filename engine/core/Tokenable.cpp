#include "engine/core/Tokenable.h"

namespace Kest {

TokenableBase::~TokenableBase()
{
    // Tokens outlive the notifier with their holders; detached, their later
    // destruction does not reach back here.
    for (auto& entry : m_tokens)
        entry.second->Detach();
}

void TokenableBase::AddToken(const void* listener, TokenBase* token)
{
    m_tokens.emplace(listener, token);
}

bool TokenableBase::HasToken(const void* listener) const
{
    return m_tokens.find(listener) != m_tokens.end();
}

void TokenableBase::EraseToken(const void* listener, const TokenBase* token)
{
    auto [first, last] = m_tokens.equal_range(listener);
    for (auto it = first; it != last; ++it) {
        if (it->second == token) {
            m_tokens.erase(it);
            return;
        }
    }
}

void TokenableBase::DetachTokensOf(const void* listener)
{
    auto [first, last] = m_tokens.equal_range(listener);
    for (auto it = first; it != last; ++it)
        it->second->Detach();
    m_tokens.erase(first, last);
}

}
