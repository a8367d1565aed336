#pragma once

#include <mutex>
#include <string>
#include <vector>

namespace Kest::Testing {

// Takes the place of the system's URL opener while it exists: keeps the
// addresses that passed the launcher's filter, in order, and opens nothing.
class RecordingUrlOpener {
public:
    RecordingUrlOpener();
    ~RecordingUrlOpener();
    RecordingUrlOpener(const RecordingUrlOpener&) = delete;
    RecordingUrlOpener& operator=(const RecordingUrlOpener&) = delete;

    std::vector<std::string> Opened() const;
    // What the opener answers (true: the address was taken).
    void SetSucceeds(bool succeeds);

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_opened;
    bool m_succeeds { true };
};

}
