#pragma once

#include "engine/core/CrashContext.h"

#include <mutex>
#include <string>
#include <vector>

namespace Kest::Testing {

// One notification of the crash context, with every argument it carried.
struct CrashContextEntry {
    enum class Kind { Attached, Detached, UserId, Session, ContextInt, ContextFloat, ContextPair, Log, Error };

    Kind kind { Kind::Log };
    StringT<char> key;                              // context key; the error key's name
    StringT<char> text;                             // pair value, user id, session, log or error message
    int32_t intValue { 0 };                         // ContextInt; the error key's code
    float floatValue { 0.0f };                      // ContextFloat
    const ErrorReportKey* errorKey { nullptr };     // Error: the key object passed
    CrashContextParams params;                      // Error
};

// A crash-context listener that keeps every notification, in order, from any
// thread. It attaches to the registry it is given (the process's one by
// default) for its lifetime.
class CrashContextRecorder : public ICrashContextListener {
public:
    explicit CrashContextRecorder(CrashContext& context = CrashContext::Instance());
    ~CrashContextRecorder() override;
    CrashContextRecorder(const CrashContextRecorder&) = delete;
    CrashContextRecorder& operator=(const CrashContextRecorder&) = delete;

    std::vector<CrashContextEntry> Entries() const;
    std::vector<CrashContextEntry> Entries(CrashContextEntry::Kind kind) const;
    // One line per entry, for comparing a whole sequence at once:
    // "attached", "detached", "user <id>", "session <s>", "int <key>=<n>",
    // "float <key>=<x>" (%g), "pair <key>=<value>", "log <message>",
    // "error <key name>#<code> <message> {a=1, b=2}" (params sorted by name).
    std::vector<std::string> Lines() const;
    void Clear();

    void OnUserId(const StringT<char>& userId) override;
    void OnSession(const StringT<char>& session) override;
    void OnContextInt(const StringT<char>& key, int32_t value) override;
    void OnContextFloat(const StringT<char>& key, float value) override;
    void OnContextPair(const StringT<char>& key, const StringT<char>& value) override;
    void OnLog(const StringT<char>& message) override;
    void OnError(const ErrorReportKey& key, const StringT<char>& message, const CrashContextParams& params) override;
    void OnAttached(CrashContext* context) override;
    void OnDetached(CrashContext* context) override;

private:
    void Add(CrashContextEntry entry);

    mutable std::mutex m_mutex;
    std::vector<CrashContextEntry> m_entries;
};

}
