#pragma once

#include "engine/ui/UIPanel.h"

namespace Kest {

// A panel that can limit its children's drawing and hit search to its own
// rectangle.
class UIClipPanel : public UIPanel {
    KEST_METAINFO(UIClipPanel, UIPanel)
public:
    void Draw(Canvas& canvas) override;
    // Null for points outside the panel's rectangle.
    Widget* FindWidgetAt(float x, float y) override;

    void SetClipping(bool clipping) { m_clipping = clipping; }
    bool IsClipping() const { return m_clipping; }

private:
    bool m_clipping { false };
};

}
