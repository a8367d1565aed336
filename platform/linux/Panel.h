#pragma once

#include "platform/linux/UiElement.h"

#include <vector>

namespace Kest {

// An element that holds child elements in order (it does not own them).
class Panel : public UiElement {
public:
    std::vector<UiElement*>& Children() { return m_children; }
    const std::vector<UiElement*>& Children() const { return m_children; }

private:
    std::vector<UiElement*> m_children;
};

}
