#pragma once

#include "engine/ui/UILayoutBasedWidget.h"

#include <cstdint>

namespace Kest {

// Progress split into stages shown as a row of stage widgets. So far only
// what owners hand it: the stage state, kept for when the stage widgets are
// built.
class UIMultistagePanel : public UILayoutBasedWidget {
    KEST_METAINFO(UIMultistagePanel, UILayoutBasedWidget)
public:
    struct Stages {
        int32_t completed { 0 };
        int32_t total { 0 };
        int32_t progress { 0 };
        int32_t maximum { 0 };
    };

    explicit UIMultistagePanel(const StringT<char>& layoutName = StringT<char> {})
        : UILayoutBasedWidget(layoutName) { }
    ~UIMultistagePanel() override = default;

    // Completed stages, stage count, and the current stage's progress and
    // maximum. Nothing without a layout.
    void SetStages(int32_t completed, int32_t total, int32_t progress, int32_t maximum)
    {
        if (GetLayout())
            m_stages = Stages { completed, total, progress, maximum };
    }
    const Stages& GetStages() const { return m_stages; }

private:
    Stages m_stages;
};

}
