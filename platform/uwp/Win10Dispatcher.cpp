#include "platform/uwp/Win10Dispatcher.h"

#include "platform/linux/CoreWindow.h"

#include <atomic>

namespace TheVesker_WindowsStore {

namespace {

// Read from any thread that wants to post to the UI thread.
std::atomic<Win10Dispatcher*> g_current { nullptr };

}

Win10Dispatcher::Win10Dispatcher(Kest::CoreWindow* window)
    : m_window(window)
{
    g_current.store(this);
}

Win10Dispatcher::~Win10Dispatcher()
{
    Dispose();
}

Win10Dispatcher* Win10Dispatcher::Current()
{
    return g_current.load();
}

Kest::UiDispatcher* Win10Dispatcher::GetDispatcher()
{
    Win10Dispatcher* current = g_current.load();
    return current && current->m_window ? &current->m_window->GetDispatcher() : nullptr;
}

void Win10Dispatcher::Dispose()
{
    Win10Dispatcher* self = this;
    g_current.compare_exchange_strong(self, nullptr);
    m_window = nullptr;
}

}
