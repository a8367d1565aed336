#pragma once

#include "engine/ui/UIButton.h"

namespace Kest {

// A layout button with an on/off state: every click flips it (after the click
// handler ran, so the handler sees the state from before), and a third image
// shows the checked state.
class UICheckButton : public UIButton {
    KEST_METAINFO(UICheckButton, UIButton)
public:
    UICheckButton() = default;
    ~UICheckButton() override = default;

    void OnDraw(Canvas& canvas) override;
    // Also picks the checked image: base + "_cheked", else base + "_checked",
    // else the pressed image.
    void SetImage(const StringT<char>& name) override;
    using UIButton::SetImage;
    void Click() override;

    const Image& GetCheckedImage() const { return m_checkedImage; }
    void SetCheckedImage(const Image& image) { m_checkedImage = image; }

    bool toggleOnClick { true };
    bool checked { false };

private:
    Image m_checkedImage;
};

}
