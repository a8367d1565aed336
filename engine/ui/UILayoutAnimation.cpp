#include "engine/ui/UILayoutAnimation.h"

#include "engine/ui/UIAnimation.h"
#include "engine/ui/UIAnimationsManager.h"
#include "engine/ui/UILayout.h"
#include "engine/ui/UIServices.h"
#include "engine/ui/UIWidget.h"

#include <cmath>

namespace Kest {

UILayoutAnimation::UILayoutAnimation(UILayout* root, Bindings bindings)
    : m_root(root), m_bindings(std::move(bindings))
{
}

UILayoutAnimation::~UILayoutAnimation() = default;

void UILayoutAnimation::Bind()
{
    const auto& lookup = UIServices::Get().animations;
    const UIAnimationsManager* animations = lookup ? lookup() : nullptr;
    if (!animations)
        return;
    m_duration = 0.0f;
    m_bound.clear();
    if (!m_root)
        return;
    for (const auto& [widgetName, key] : m_bindings) {
        UIWidget* widget = m_root->FindChild<UIWidget>(widgetName);
        if (!widget)
            continue;
        const UIAnimation* animation = animations->Find(key);
        if (!animation)
            continue;
        bool already = false;
        for (const Bound& bound : m_bound)
            already = already || bound.widget == widget;
        // A widget named twice keeps its first animation, yet the later one
        // still counts toward the length of the whole.
        if (!already) {
            Bound bound;
            bound.widget = widget;
            bound.animation = animation;
            bound.subscription = widget->AddListener(this);
            m_bound.push_back(std::move(bound));
        }
        if (animation->GetDuration() > m_duration)
            m_duration = animation->GetDuration();
    }
    ApplyBound(0.0f);
}

void UILayoutAnimation::Apply(float time, bool loop)
{
    if (loop && m_duration != 0.0f)
        time = static_cast<float>(std::fmod(static_cast<double>(time), static_cast<double>(m_duration)));
    ApplyBound(time);
}

void UILayoutAnimation::ApplyBound(float time)
{
    for (const Bound& bound : m_bound) {
        for (const auto& timeline : bound.animation->GetTimelines())
            timeline->Apply(*bound.widget, time);
    }
}

void UILayoutAnimation::OnWidgetDestroyed(Widget* widget)
{
    for (auto it = m_bound.begin(); it != m_bound.end(); ++it) {
        if (it->widget == widget) {
            TokenPtr<WidgetListener> token = std::move(it->subscription);
            m_bound.erase(it);
            token.reset();
            return;
        }
    }
}

}
