#include "engine/ui/UIAttachmentTimeline.h"

#include "engine/ui/UIWidget.h"

namespace Kest {

UIAttachmentTimeline::UIAttachmentTimeline(int32_t keyCount)
    : UIAnimationTimeline(keyCount),
      m_frames(static_cast<size_t>(GetKeyCount()), 0.0f),
      m_names(static_cast<size_t>(GetKeyCount()))
{
}

float UIAttachmentTimeline::GetDuration() const
{
    return m_frames.empty() ? 0.0f : m_frames.back();
}

void UIAttachmentTimeline::Apply(UIWidget& widget, float time) const
{
    if (m_frames.empty())
        return;
    // Before the first key the first key holds; FindKey is not meant for
    // such times and gives no key at all for a single one.
    size_t key = 0;
    if (time >= m_frames.back())
        key = m_frames.size() - 1;
    else if (time >= m_frames.front())
        key = static_cast<size_t>(FindKey(m_frames, time, 1) - 1);
    // The plain flag, not the virtual setter: classes that react to being
    // shown (sounds, slides) must not fire on every animation frame. The base
    // still keeps the manager's hover and capture right.
    widget.Widget::SetVisible(!m_names[key].IsEmpty());
}

void UIAttachmentTimeline::SetFrame(int32_t key, float time, const StringT<char>& name)
{
    if (key < 0 || key >= GetKeyCount())
        return;
    m_frames[static_cast<size_t>(key)] = time;
    m_names[static_cast<size_t>(key)] = name;
}

}
