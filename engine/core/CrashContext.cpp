#include "engine/core/CrashContext.h"

#include "engine/text/Format.h"

#include <cstdarg>

namespace Kest {

ICrashContextListener::~ICrashContextListener()
{
    if (m_context)
        m_context->RemoveListener(this);
}

CrashContext& CrashContext::Instance()
{
    static CrashContext instance;
    return instance;
}

void CrashContext::AddListener(ICrashContextListener* listener)
{
    if (!listener)
        return;
    // The newcomer is told what is known before it joins, outside the lock, so
    // it never hears a notification before its OnAttached.
    listener->OnAttached(this);
    const StringT<char> userId = GetUserId();
    if (!userId.IsEmpty())
        listener->OnUserId(userId);
    const StringT<char> session = GetSession();
    if (!session.IsEmpty())
        listener->OnSession(session);
    std::lock_guard<std::mutex> lock(m_mutex);
    m_listeners.insert(listener);
}

void CrashContext::RemoveListener(ICrashContextListener* listener)
{
    if (!listener)
        return;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_listeners.erase(listener);
    }
    listener->OnDetached(this);
}

void CrashContext::SetUserId(const StringT<char>& userId)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_userId = userId;
    for (ICrashContextListener* listener : m_listeners)
        listener->OnUserId(userId);
}

void CrashContext::SetSession(const StringT<char>& session)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_session = session;
    for (ICrashContextListener* listener : m_listeners)
        listener->OnSession(session);
}

StringT<char> CrashContext::GetUserId() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_userId;
}

StringT<char> CrashContext::GetSession() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_session;
}

template<class Call>
void CrashContext::Notify(const Call& call)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (ICrashContextListener* listener : m_listeners)
        call(*listener);
}

void CrashContext::NotifyContextPair(const StringT<char>& key, const StringT<char>& value)
{
    Notify([&](ICrashContextListener& listener) { listener.OnContextPair(key, value); });
}

void CrashContext::NotifyContextInt(const StringT<char>& key, int32_t value)
{
    Notify([&](ICrashContextListener& listener) { listener.OnContextInt(key, value); });
}

void CrashContext::NotifyContextFloat(const StringT<char>& key, float value)
{
    Notify([&](ICrashContextListener& listener) { listener.OnContextFloat(key, value); });
}

void CrashContext::Log(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const StringT<char> message = VFormat(format, arguments);
    va_end(arguments);
    Notify([&](ICrashContextListener& listener) { listener.OnLog(message); });
}

void CrashContext::LogText(const StringT<char>& text)
{
    Log("%s", text.c_str());
}

void CrashContext::ReportError(const ErrorReportKey& key, const StringT<char>& message, const CrashContextParams& params)
{
    Notify([&](ICrashContextListener& listener) { listener.OnError(key, message, params); });
}

}
