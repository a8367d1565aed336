#pragma once

#include "engine/core/ICrashContextListener.h"

#include <mutex>
#include <unordered_set>

namespace Kest {

// What the program knows about its situation (the player, the screen, the
// island, device facts), its log lines and its non-fatal errors, handed to the
// registered listeners for a crash-report service. One registry per process;
// any thread may call it. Only the user id and the session are kept, and
// replayed to listeners that attach later; everything else reaches only the
// listeners present at the time.
class CrashContext {
public:
    static CrashContext& Instance();

    CrashContext() = default;
    CrashContext(const CrashContext&) = delete;
    CrashContext& operator=(const CrashContext&) = delete;

    // The new listener hears OnAttached, then the user id and the session when
    // they are set. Null is ignored.
    void AddListener(ICrashContextListener* listener);
    // The listener hears OnDetached once it is out. Null is ignored.
    void RemoveListener(ICrashContextListener* listener);

    void SetUserId(const StringT<char>& userId);
    void SetSession(const StringT<char>& session);
    StringT<char> GetUserId() const;
    StringT<char> GetSession() const;

    void NotifyContextPair(const StringT<char>& key, const StringT<char>& value);
    void NotifyContextInt(const StringT<char>& key, int32_t value);
    void NotifyContextFloat(const StringT<char>& key, float value);

    void Log(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void LogText(const StringT<char>& text);

    void ReportError(const ErrorReportKey& key, const StringT<char>& message, const CrashContextParams& params = {});

private:
    template<class Call>
    void Notify(const Call& call);

    // Plain, not recursive: listeners are called with it held and must not call back.
    mutable std::mutex m_mutex;
    std::unordered_set<ICrashContextListener*> m_listeners;
    StringT<char> m_userId;
    StringT<char> m_session;
};

}
