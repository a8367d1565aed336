#include "engine/core/MainThread.h"

#include <atomic>

namespace Kest {

namespace {

std::atomic<std::thread::id>& MainThreadId()
{
    // Any thread may ask while the main thread records itself.
    static std::atomic<std::thread::id> id {};
    return id;
}

}

void SetMainThread()
{
    MainThreadId().store(std::this_thread::get_id());
}

std::thread::id GetMainThreadId()
{
    return MainThreadId().load();
}

bool IsMainThread()
{
    std::thread::id main = GetMainThreadId();
    return main != std::thread::id() && main == std::this_thread::get_id();
}

}
