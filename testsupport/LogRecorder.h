#pragma once

#include "engine/core/Log.h"

#include <mutex>
#include <string>
#include <vector>

namespace Kest::Testing {

// Captures every line logged while it exists, from any thread, in arrival order.
// Installing one while another is active stacks: the previous one is restored
// on destruction.
class LogRecorder : public LogCapture {
public:
    LogRecorder();
    ~LogRecorder() override;
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;

    std::vector<std::string> Lines() const;
    // True when some captured line contains the text.
    bool Contains(const std::string& text) const;
    void Clear();

    void OnLogLine(const char* text, size_t length) override;

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_lines;
    LogCapture* m_previous { nullptr };
};

}
