#pragma once

#include "engine/text/StringT.h"

namespace Kest {

// Receives every line given to Kest::Log while an application exists, always on
// the main thread: lines logged on other threads arrive during the next
// application Update. Register with GameAppBase::AddLogListener.
class LogListener {
public:
    virtual ~LogListener() = default;

    // The application is uninitialising; no further lines of this run follow
    // except those logged during its teardown.
    virtual void OnLogShutdown() {}

    // One formatted line, exactly as the caller formatted it (no prefix, no
    // added newline).
    virtual void OnLogLine(const StringT<char>& line) {}
};

}
