#include "engine/core/Log.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <string>

namespace Kest {

namespace {
std::atomic<LogCapture*> g_capture { nullptr };
}

LogCapture* SetLogCapture(LogCapture* capture)
{
    return g_capture.exchange(capture);
}

void Log(const char* format, ...)
{
    char stackBuffer[2048];
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    int length = std::vsnprintf(stackBuffer, sizeof(stackBuffer), format, args);
    va_end(args);
    if (length < 0) {
        va_end(copy);
        return;
    }
    std::string heapBuffer;
    const char* text = stackBuffer;
    // Long lines are formatted again on the heap so they arrive whole.
    if (static_cast<size_t>(length) >= sizeof(stackBuffer)) {
        heapBuffer.resize(static_cast<size_t>(length) + 1);
        std::vsnprintf(heapBuffer.data(), heapBuffer.size(), format, copy);
        heapBuffer.resize(static_cast<size_t>(length));
        text = heapBuffer.data();
    }
    va_end(copy);

    if (LogCapture* capture = g_capture.load())
        capture->OnLogLine(text, static_cast<size_t>(length));
    else
        std::fwrite(text, 1, static_cast<size_t>(length), stderr);
}

}
