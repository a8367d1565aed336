#pragma once

#include <cstddef>

namespace Kest {

// printf-style diagnostic line. The text carries its own origin and severity
// ("[RootFileSystem]: ...", "[E] ..."); nothing is prefixed or appended.
void Log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Receives every formatted line before it reaches the debugger sink (standard
// error). Tests install one to capture what a component logs; the installed
// capture is process-wide and sees lines from every thread.
class LogCapture {
public:
    virtual ~LogCapture() = default;
    virtual void OnLogLine(const char* text, size_t length) = 0;
};

// Installs a capture (null removes it) and returns the one it replaces.
LogCapture* SetLogCapture(LogCapture* capture);

}
