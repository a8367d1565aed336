#pragma once

#include "engine/ui/ButtonListener.h"
#include "engine/ui/InterfaceElement.h"
#include "engine/ui/Widget.h"

#include <memory>
#include <vector>

namespace Kest {

class Button;

// A classic widget that owns sub-elements and classic buttons and passes its
// effective opacity down to them every frame. Buttons usually report to the
// widget itself (it is a ButtonListener).
class InterfaceWidget : public InterfaceElement, public ButtonListener, public Widget {
    KEST_METAINFO(InterfaceWidget, Widget)
public:
    InterfaceWidget();
    ~InterfaceWidget() override;

    // The widget owns what it is given; null is ignored.
    InterfaceElement* AddElement(std::unique_ptr<InterfaceElement> element);
    // Becomes a child on attachment unless it already has a parent.
    Button* AddButton(std::unique_ptr<Button> button);
    const std::vector<std::unique_ptr<InterfaceElement>>& GetElements() const { return m_elements; }
    const std::vector<std::unique_ptr<Button>>& GetButtons() const { return m_buttons; }

    // Serves as both the element's and the widget's per-frame step.
    void OnUpdate(float dt) override;
    void OnAttached() override;

private:
    std::vector<std::unique_ptr<InterfaceElement>> m_elements;
    std::vector<std::unique_ptr<Button>> m_buttons;
};

}
