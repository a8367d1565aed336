#pragma once

namespace TheVesker_WindowsStore {

// The process-wide crash-reporter wrapper. The analytics area owns the
// crash reporter; the shell only initialises it at start and closes it on
// exit.
class SentryWrapper {
public:
    static SentryWrapper& Instance()
    {
        static SentryWrapper wrapper;
        return wrapper;
    }

    // The first call opens the reporter; later calls do nothing.
    void Initialize()
    {
        if (m_initialized)
            return;
        m_initialized = true;
        m_open = true;
    }
    bool IsOpen() const { return m_open; }
    void Close() { m_open = false; }

private:
    bool m_initialized { false };
    bool m_open { false };
};

}
