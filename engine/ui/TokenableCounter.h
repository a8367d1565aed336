#pragma once

#include "engine/core/Token.h"

#include <cstdint>
#include <functional>

namespace Kest {

// Counts the tokens it has handed out that are still alive and runs a callable
// whenever that count changes. An owner gives one token to each thing that
// must finish before it may go on and learns that all have let go through
// IsEmpty or the callable.
class TokenableCounter : public Tokenable<void> {
public:
    TokenableCounter() = default;
    // Tokens still alive are detached without running the callable.
    ~TokenableCounter() override = default;

    // Counts first and runs the callable, then hands the token out.
    [[nodiscard]] TokenPtr<void> CreateToken();
    // Called by the base when a token is destroyed or released.
    void RemoveListener(void* key) override;

    bool IsEmpty() const { return m_count == 0; }
    int32_t GetCount() const { return m_count; }
    // An empty callable clears it.
    void SetOnChanged(std::function<void()> onChanged);

private:
    int32_t m_count { 0 };
    std::function<void()> m_onChanged;
};

}
