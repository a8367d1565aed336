#include "game/level/Tally.h"

#include "game/level/UITallyWidgetBase.h"

namespace Kest {

Tally::~Tally()
{
    if (m_listener)
        m_listener->OnTallyDestroyed(this);
}

int32_t Tally::GetOrientation() const
{
    return m_widget ? m_widget->GetOrientation() : UITallyWidgetBase::NoOrientation;
}

void Tally::SetOrientation(int32_t orientation)
{
    if (m_widget)
        m_widget->SetOrientation(orientation);
}

}
