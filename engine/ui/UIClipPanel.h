#pragma once

#include "engine/ui/UIPanel.h"

namespace Kest {

// A panel that can limit its children's drawing to its own rectangle (a clip
// rectangle on the canvas, intersected with any clip already set). Its hit
// search never answers for points outside its rectangle. The scroll view
// shows its content through one.
class UIClipPanel : public UIPanel {
    KEST_METAINFO(UIClipPanel, UIPanel)
public:
    UIClipPanel() = default;
    explicit UIClipPanel(bool clipping)
        : m_clipping(clipping)
    {
    }

    void Draw(Canvas& canvas) override;
    // Null for points outside the panel's rectangle.
    Widget* FindWidgetAt(float x, float y) override;

    void SetClipping(bool clipping) { m_clipping = clipping; }
    bool IsClipping() const { return m_clipping; }

private:
    bool m_clipping { false };
};

}
