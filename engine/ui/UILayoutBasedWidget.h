#pragma once

#include "engine/ui/UIWidget.h"

#include <memory>

namespace Kest {

class UILayout;
class UILayoutAnimationManager;

// The widget game code derives from: loads one layout by name, shows it as its
// only child at its own size, and forwards a hit mask to it. Its parts are
// reached by name through GetLayout()->FindChild<T>.
class UILayoutBasedWidget : public UIWidget {
    KEST_METAINFO(UILayoutBasedWidget, UIWidget)
public:
    // An empty name loads nothing; a name that loads nothing is logged.
    explicit UILayoutBasedWidget(const StringT<char>& layoutName = StringT<char> {});
    ~UILayoutBasedWidget() override;

    void Draw(Canvas& canvas) override;
    void SetSize(float width, float height) override;
    void SetHitMask(UIWidget* mask) override;
    // Replaces the layout; a name that loads nothing leaves none, silently.
    virtual void SetLayout(const StringT<char>& layoutName);

    UILayoutAnimationManager* GetAnimationManager();
    UILayout* GetLayout() const { return m_layout.get(); }

private:
    std::unique_ptr<UILayout> m_layout;
};

}
