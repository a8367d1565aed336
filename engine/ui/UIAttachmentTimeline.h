#pragma once

#include "engine/text/StringT.h"
#include "engine/ui/UIAnimationTimeline.h"

namespace Kest {

// Shows or hides the widget: each key holds a time and a name, and the widget
// is shown while the key in force has a non-empty name (the first key's also
// before it starts). Segments have no curves.
class UIAttachmentTimeline : public UIAnimationTimeline {
public:
    explicit UIAttachmentTimeline(int32_t keyCount);

    float GetDuration() const override;
    void Apply(UIWidget& widget, float time) const override;

    // Keys out of range are ignored.
    void SetFrame(int32_t key, float time, const StringT<char>& name);
    const std::vector<float>& GetFrames() const { return m_frames; }
    const std::vector<StringT<char>>& GetNames() const { return m_names; }

private:
    std::vector<float> m_frames;
    std::vector<StringT<char>> m_names;
};

}
