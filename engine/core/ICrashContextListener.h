#pragma once

#include "engine/text/StringT.h"

#include <unordered_map>

namespace Kest {

class CrashContext;
struct ErrorReportKey;

// The parameters of an error report.
using CrashContextParams = std::unordered_map<StringT<char>, StringT<char>>;

// Receives what the crash context learns (a crash-report service keeps what it
// wants of it). Every notification does nothing unless overridden; they arrive
// with the registry's lock held, so a listener must not call back into it.
class ICrashContextListener {
public:
    // An attached listener leaves its registry.
    virtual ~ICrashContextListener();

    virtual void OnUserId(const StringT<char>& userId) {}
    virtual void OnSession(const StringT<char>& session) {}
    virtual void OnContextInt(const StringT<char>& key, int32_t value) {}
    virtual void OnContextFloat(const StringT<char>& key, float value) {}
    virtual void OnContextPair(const StringT<char>& key, const StringT<char>& value) {}
    virtual void OnLog(const StringT<char>& message) {}
    virtual void OnError(const ErrorReportKey& key, const StringT<char>& message, const CrashContextParams& params) {}
    // Overrides call these: they keep the registry the listener leaves when destroyed.
    virtual void OnAttached(CrashContext* context) { m_context = context; }
    virtual void OnDetached(CrashContext* context) { m_context = nullptr; }

    CrashContext* GetContext() const { return m_context; }

private:
    CrashContext* m_context { nullptr };
};

}
