#include "testsupport/LogRecorder.h"

namespace Kest::Testing {

LogRecorder::LogRecorder()
{
    m_previous = SetLogCapture(this);
}

LogRecorder::~LogRecorder()
{
    SetLogCapture(m_previous);
}

std::vector<std::string> LogRecorder::Lines() const
{
    std::lock_guard lock(m_mutex);
    return m_lines;
}

bool LogRecorder::Contains(const std::string& text) const
{
    std::lock_guard lock(m_mutex);
    for (const auto& line : m_lines) {
        if (line.find(text) != std::string::npos)
            return true;
    }
    return false;
}

void LogRecorder::Clear()
{
    std::lock_guard lock(m_mutex);
    m_lines.clear();
}

void LogRecorder::OnLogLine(const char* text, size_t length)
{
    std::lock_guard lock(m_mutex);
    m_lines.emplace_back(text, length);
}

}
