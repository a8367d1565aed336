#pragma once

namespace Kest {

// The engine's hook for detail lines (conversions, trimmed images): they are
// formatted nowhere and discarded, so calls cost nothing in shipped builds.
inline void Trace(const char* format, ...) __attribute__((format(printf, 1, 2)));
inline void Trace(const char*, ...) {}

}
