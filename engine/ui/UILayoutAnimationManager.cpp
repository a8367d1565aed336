#include "engine/ui/UILayoutAnimationManager.h"

#include "engine/ui/UILayoutAnimation.h"

#include <algorithm>
#include <cfloat>

namespace Kest {

UILayoutAnimationManager::UILayoutAnimationManager(UILayout* layout) : m_layout(layout) {}

UILayoutAnimationManager::~UILayoutAnimationManager()
{
    m_running.clear();
    m_pending.clear();
}

void UILayoutAnimationManager::AddAnimation(const StringT<char>& name, std::unique_ptr<UILayoutAnimation> animation)
{
    if (!animation)
        return;
    std::erase_if(m_running, [&name](const Running& running) { return running.name == name; });
    m_animations[name] = std::move(animation);
}

UILayoutAnimation* UILayoutAnimationManager::FindAnimation(const StringT<char>& name) const
{
    auto found = m_animations.find(name);
    return found == m_animations.end() ? nullptr : found->second.get();
}

void UILayoutAnimationManager::Play(const StringT<char>& name, bool loop)
{
    StartRequest request;
    request.name = name;
    request.loop = loop;
    Start(request);
}

void UILayoutAnimationManager::Start(const StartRequest& request)
{
    if (!FindAnimation(request.name))
        return;
    if (request.delay > 0.0f) {
        Pending pending;
        pending.request = request;
        pending.remaining = request.delay;
        m_pending.push_back(std::move(pending));
        return;
    }
    StartNow(request);
}

void UILayoutAnimationManager::Drop(const StringT<char>& name)
{
    std::erase_if(m_running, [&name](const Running& running) { return running.name == name; });
    std::erase_if(m_pending, [&name](const Pending& pending) { return pending.request.name == name; });
}

void UILayoutAnimationManager::StartNow(const StartRequest& request)
{
    UILayoutAnimation* animation = FindAnimation(request.name);
    if (!animation)
        return;
    Drop(request.name);
    animation->Bind();
    if (request.startTime != 0.0f)
        animation->Apply(request.startTime, request.loop);
    Running running;
    running.name = request.name;
    running.animation = animation;
    running.time = request.startTime;
    running.loop = request.loop;
    running.stopped = request.stopped;
    m_running.push_back(std::move(running));
    // The state is complete before listeners run: they may start or stop
    // animations themselves.
    const StringT<char> name = request.name;
    m_listeners.Notify([this, &name](UILayoutAnimationManagerListener& listener) {
        listener.OnLayoutAnimationStarted(m_layout, name);
    });
}

void UILayoutAnimationManager::StopAll()
{
    m_running.clear();
    m_pending.clear();
}

void UILayoutAnimationManager::Update(float dt)
{
    std::vector<StartRequest> due;
    for (auto it = m_pending.begin(); it != m_pending.end();) {
        it->remaining -= dt;
        if (it->remaining <= 0.0f) {
            due.push_back(it->request);
            it = m_pending.erase(it);
        } else {
            ++it;
        }
    }

    // Animations started below begin with this frame's state, not advanced by it.
    std::vector<StringT<char>> finished;
    for (auto it = m_running.begin(); it != m_running.end();) {
        if (!it->stopped) {
            it->time += dt;
            it->animation->Apply(it->time, it->loop);
        }
        if (!it->loop && !it->stopped && it->time > it->animation->GetDuration()) {
            it->animation->Apply(FLT_MAX, false);
            finished.push_back(it->name);
            it = m_running.erase(it);
        } else {
            ++it;
        }
    }

    for (const StartRequest& request : due)
        StartNow(request);
    for (const StringT<char>& name : finished) {
        m_listeners.Notify([this, &name](UILayoutAnimationManagerListener& listener) {
            listener.OnAnimationFinished(m_layout, name);
        });
    }
}

bool UILayoutAnimationManager::IsRunning(const StringT<char>& name) const
{
    return std::any_of(m_running.begin(), m_running.end(),
                       [&name](const Running& running) { return running.name == name; });
}

bool UILayoutAnimationManager::IsPending(const StringT<char>& name) const
{
    return std::any_of(m_pending.begin(), m_pending.end(),
                       [&name](const Pending& pending) { return pending.request.name == name; });
}

float UILayoutAnimationManager::GetTime(const StringT<char>& name) const
{
    for (const Running& running : m_running) {
        if (running.name == name)
            return running.time;
    }
    return -1.0f;
}

}
