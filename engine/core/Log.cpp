#include "engine/core/Log.h"

#include "engine/text/Encoding.h"
#include "engine/text/Format.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>

namespace Kest {

namespace {

std::atomic<LogCapture*> g_capture { nullptr };
// Any thread may log while the application comes and goes, so both are atomic.
std::atomic<LogDispatcher*> g_dispatcher { nullptr };

// The debugger output of this platform. Lines take the same road as on a
// platform whose debugger wants UTF-16, so a line cut short by a broken UTF-8
// sequence reads the same everywhere.
void WriteDebugOutput(const StringT<char16_t>& text)
{
    const StringT<char> bytes = WideToUtf8(text.data(), text.size());
    std::fwrite(bytes.data(), 1, static_cast<size_t>(bytes.size()), stderr);
}

}

LogCapture* SetLogCapture(LogCapture* capture)
{
    return g_capture.exchange(capture);
}

LogDispatcher* SetLogDispatcher(LogDispatcher* dispatcher)
{
    return g_dispatcher.exchange(dispatcher);
}

void Log(const char* format, ...)
{
    LogCapture* capture = g_capture.load();
    LogDispatcher* dispatcher = g_dispatcher.load();
    if (!dispatcher && !capture)
        return;

    va_list args;
    va_start(args, format);
    // Lines longer than the stack buffer are formatted again on the heap, so
    // they arrive whole.
    const StringT<char> text = VFormat(format, args);
    va_end(args);

    if (capture)
        capture->OnLogLine(text.data(), static_cast<size_t>(text.size()));
    if (!dispatcher)
        return;
    dispatcher->DispatchLog(text);
    if (!capture)
        WriteDebugOutput(Utf8ToWide(text.data(), text.size()));
}

}
