#include "platform/uwp/TouchIdTable.h"

#include "engine/app/GameAppBase.h"

#include <vector>

namespace TheVesker_WindowsStore {

const TouchIdTable::TouchRecord* TouchIdTable::Find(uint32_t pointerId) const
{
    auto it = m_touches.find(pointerId);
    return it == m_touches.end() ? nullptr : &it->second;
}

void TouchIdTable::Begin(uint32_t pointerId, int32_t x, int32_t y)
{
    if (m_touches.count(pointerId))
        return;
    std::vector<bool> taken(m_touches.size() + 1, false);
    for (const auto& [id, touch] : m_touches) {
        if (touch.index >= 0 && static_cast<size_t>(touch.index) < taken.size())
            taken[static_cast<size_t>(touch.index)] = true;
    }
    int32_t index = 0;
    while (taken[static_cast<size_t>(index)])
        ++index;
    m_touches[pointerId] = { index, x, y, false };
    if (Kest::GameAppBase* app = Kest::GameAppBase::Instance())
        app->DispatchTouchBegin(index, x, y);
}

void TouchIdTable::Move(uint32_t pointerId, int32_t x, int32_t y)
{
    auto it = m_touches.find(pointerId);
    if (it == m_touches.end())
        return;
    TouchRecord& touch = it->second;
    if (touch.moved && touch.x == x && touch.y == y)
        return;
    touch.x = x;
    touch.y = y;
    touch.moved = true;
    if (Kest::GameAppBase* app = Kest::GameAppBase::Instance())
        app->DispatchTouchMove(touch.index, x, y);
}

void TouchIdTable::End(uint32_t pointerId, int32_t x, int32_t y)
{
    auto it = m_touches.find(pointerId);
    if (it == m_touches.end())
        return;
    const int32_t index = it->second.index;
    it->second.x = x;
    it->second.y = y;
    if (Kest::GameAppBase* app = Kest::GameAppBase::Instance())
        app->DispatchTouchEnd(index, x, y);
    m_touches.erase(pointerId);
}

}
