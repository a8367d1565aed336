#pragma once

#include "engine/text/Forward.h"

#include <cstddef>

namespace Kest {

// printf-style diagnostic line. The text carries its own origin and severity
// ("[RootFileSystem]: ...", "[E] ..."); nothing is prefixed or appended.
//
// While a dispatcher is installed (the application installs itself for its
// lifetime), the line goes to it and to the debugger sink, standard error.
// Without one nothing is formatted and the line is lost, unless a capture is
// installed.
void Log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Receives every formatted line, with or without an application, from every
// thread, on the logging thread. Tests install one to see what a component
// logs; while one is installed lines do not go to standard error.
class LogCapture {
public:
    virtual ~LogCapture() = default;
    virtual void OnLogLine(const char* text, size_t length) = 0;
};

// Installs a capture (null removes it) and returns the one it replaces.
LogCapture* SetLogCapture(LogCapture* capture);

// Takes every formatted line from every thread, on the logging thread, and
// hands it on (the application passes it to its log listeners, at once on the
// main thread and at the next Update from other threads).
class LogDispatcher {
public:
    virtual ~LogDispatcher() = default;
    virtual void DispatchLog(const StringT<char>& text) = 0;
};

// Installs the dispatcher (null removes it) and returns the one it replaces.
LogDispatcher* SetLogDispatcher(LogDispatcher* dispatcher);

}
