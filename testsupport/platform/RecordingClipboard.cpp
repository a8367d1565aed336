#include "testsupport/platform/RecordingClipboard.h"

namespace Kest::Testing {

RecordingClipboard::RecordingClipboard()
{
    Clipboard::Install(this);
}

RecordingClipboard::~RecordingClipboard()
{
    Clipboard::Install(nullptr);
}

bool RecordingClipboard::SetText(const std::string& text)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_texts.push_back(text);
    return true;
}

std::string RecordingClipboard::GetText()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_texts.empty() ? std::string() : m_texts.back();
}

std::vector<std::string> RecordingClipboard::Texts() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_texts;
}

}
