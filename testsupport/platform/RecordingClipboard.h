#pragma once

#include "platform/linux/Clipboard.h"

#include <mutex>
#include <string>
#include <vector>

namespace Kest::Testing {

// The process's clipboard while it exists: keeps the texts set, in order, and
// answers the last one.
class RecordingClipboard : public Clipboard {
public:
    RecordingClipboard();
    ~RecordingClipboard() override;
    RecordingClipboard(const RecordingClipboard&) = delete;
    RecordingClipboard& operator=(const RecordingClipboard&) = delete;

    bool SetText(const std::string& text) override;
    std::string GetText() override;

    std::vector<std::string> Texts() const;

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_texts;
};

}
