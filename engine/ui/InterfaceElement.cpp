#include "engine/ui/InterfaceElement.h"

#include <algorithm>

namespace Kest {

void InterfaceElement::OnUpdate(float)
{
    ComposeOpacity();
}

void InterfaceElement::ComposeOpacity()
{
    m_opacity = std::clamp(m_opacity, 0.0f, 1.0f);
    m_inheritedOpacity = std::clamp(m_inheritedOpacity, 0.0f, 1.0f);
    m_effectiveOpacity = m_opacity * m_inheritedOpacity;
}

}
