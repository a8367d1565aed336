#include "testsupport/platform/RecordingUrlOpener.h"

#include "platform/linux/UrlLauncher.h"

namespace Kest::Testing {

RecordingUrlOpener::RecordingUrlOpener()
{
    UrlLauncher::SetOpener([this](const std::string& address) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_opened.push_back(address);
        return m_succeeds;
    });
}

RecordingUrlOpener::~RecordingUrlOpener()
{
    UrlLauncher::SetOpener(nullptr);
}

std::vector<std::string> RecordingUrlOpener::Opened() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_opened;
}

void RecordingUrlOpener::SetSucceeds(bool succeeds)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_succeeds = succeeds;
}

}
