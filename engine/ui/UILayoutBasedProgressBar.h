#pragma once

#include "engine/ui/UILayoutBasedWidget.h"

namespace Kest {

// A progress bar drawn from a layout. So far only its fill fraction, which
// owners set; drawing the fill comes with the bar kinds.
class UILayoutBasedProgressBar : public UILayoutBasedWidget {
    KEST_METAINFO(UILayoutBasedProgressBar, UILayoutBasedWidget)
public:
    explicit UILayoutBasedProgressBar(const StringT<char>& layoutName = StringT<char> {})
        : UILayoutBasedWidget(layoutName) { }
    ~UILayoutBasedProgressBar() override = default;

    virtual void SetProgress(float progress) { m_progress = progress; }
    float GetProgress() const { return m_progress; }

private:
    float m_progress { 0.0f };
};

}
