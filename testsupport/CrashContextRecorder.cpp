#include "testsupport/CrashContextRecorder.h"

#include "engine/core/ErrorReportKey.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace Kest::Testing {

using Kind = CrashContextEntry::Kind;

namespace {

CrashContextEntry MakeEntry(Kind kind, const StringT<char>& key = {}, const StringT<char>& text = {})
{
    CrashContextEntry entry;
    entry.kind = kind;
    entry.key = key;
    entry.text = text;
    return entry;
}

}

CrashContextRecorder::CrashContextRecorder(CrashContext& context)
{
    context.AddListener(this);
}

CrashContextRecorder::~CrashContextRecorder()
{
    // Leave now, while the overrides still exist: the base would leave only
    // after this part of the object is gone.
    if (CrashContext* context = GetContext())
        context->RemoveListener(this);
}

std::vector<CrashContextEntry> CrashContextRecorder::Entries() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_entries;
}

std::vector<CrashContextEntry> CrashContextRecorder::Entries(Kind kind) const
{
    std::vector<CrashContextEntry> found;
    std::lock_guard<std::mutex> lock(m_mutex);
    std::copy_if(m_entries.begin(), m_entries.end(), std::back_inserter(found),
                 [kind](const CrashContextEntry& entry) { return entry.kind == kind; });
    return found;
}

std::vector<std::string> CrashContextRecorder::Lines() const
{
    std::vector<std::string> lines;
    for (const CrashContextEntry& entry : Entries()) {
        const std::string key = entry.key.c_str();
        const std::string text = entry.text.c_str();
        switch (entry.kind) {
        case Kind::Attached: lines.push_back("attached"); break;
        case Kind::Detached: lines.push_back("detached"); break;
        case Kind::UserId: lines.push_back("user " + text); break;
        case Kind::Session: lines.push_back("session " + text); break;
        case Kind::ContextInt: lines.push_back("int " + key + "=" + std::to_string(entry.intValue)); break;
        case Kind::ContextFloat: {
            char number[32];
            std::snprintf(number, sizeof(number), "%g", entry.floatValue);
            lines.push_back("float " + key + "=" + number);
            break;
        }
        case Kind::ContextPair: lines.push_back("pair " + key + "=" + text); break;
        case Kind::Log: lines.push_back("log " + text); break;
        case Kind::Error: {
            std::vector<std::pair<std::string, std::string>> params;
            for (const auto& [name, value] : entry.params)
                params.emplace_back(name.c_str(), value.c_str());
            std::sort(params.begin(), params.end());
            std::string line = "error " + key + "#" + std::to_string(entry.intValue) + " " + text + " {";
            for (size_t i = 0; i < params.size(); ++i)
                line += (i ? ", " : "") + params[i].first + "=" + params[i].second;
            lines.push_back(line + "}");
            break;
        }
        }
    }
    return lines;
}

void CrashContextRecorder::Clear()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_entries.clear();
}

void CrashContextRecorder::OnUserId(const StringT<char>& userId)
{
    Add(MakeEntry(Kind::UserId, {}, userId));
}

void CrashContextRecorder::OnSession(const StringT<char>& session)
{
    Add(MakeEntry(Kind::Session, {}, session));
}

void CrashContextRecorder::OnContextInt(const StringT<char>& key, int32_t value)
{
    CrashContextEntry entry = MakeEntry(Kind::ContextInt, key);
    entry.intValue = value;
    Add(std::move(entry));
}

void CrashContextRecorder::OnContextFloat(const StringT<char>& key, float value)
{
    CrashContextEntry entry = MakeEntry(Kind::ContextFloat, key);
    entry.floatValue = value;
    Add(std::move(entry));
}

void CrashContextRecorder::OnContextPair(const StringT<char>& key, const StringT<char>& value)
{
    Add(MakeEntry(Kind::ContextPair, key, value));
}

void CrashContextRecorder::OnLog(const StringT<char>& message)
{
    Add(MakeEntry(Kind::Log, {}, message));
}

void CrashContextRecorder::OnError(const ErrorReportKey& key, const StringT<char>& message,
                                   const CrashContextParams& params)
{
    CrashContextEntry entry = MakeEntry(Kind::Error, key.name, message);
    entry.intValue = key.code;
    entry.errorKey = &key;
    entry.params = params;
    Add(std::move(entry));
}

void CrashContextRecorder::OnAttached(CrashContext* context)
{
    ICrashContextListener::OnAttached(context);
    Add(MakeEntry(Kind::Attached));
}

void CrashContextRecorder::OnDetached(CrashContext* context)
{
    ICrashContextListener::OnDetached(context);
    Add(MakeEntry(Kind::Detached));
}

void CrashContextRecorder::Add(CrashContextEntry entry)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_entries.push_back(std::move(entry));
}

}
