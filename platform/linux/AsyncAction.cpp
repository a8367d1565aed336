#include "platform/linux/AsyncAction.h"

namespace Kest {

std::shared_ptr<AsyncAction> AsyncAction::Run(Handler handler, Priority priority)
{
    std::shared_ptr<AsyncAction> action(new AsyncAction);
    AsyncAction* raw = action.get();
    raw->m_thread = std::thread([raw, handler = std::move(handler)]() {
        if (handler)
            handler(*raw);
        Status expected = Status::Started;
        raw->m_status.compare_exchange_strong(expected, Status::Completed);
    });
    return action;
}

AsyncAction::~AsyncAction()
{
    // The thread refers to this object; it must end before the object goes.
    Cancel();
    if (m_thread.joinable() && m_thread.get_id() == std::this_thread::get_id())
        m_thread.detach(); // the work dropped the last reference itself and returns right after
    else
        Wait();
}

void AsyncAction::Cancel()
{
    Status expected = Status::Started;
    m_status.compare_exchange_strong(expected, Status::Canceled);
}

void AsyncAction::Wait()
{
    if (m_thread.joinable() && m_thread.get_id() != std::this_thread::get_id())
        m_thread.join();
}

}
