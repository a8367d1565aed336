#include "platform/linux/InputPane.h"

namespace Kest {

InputPane& InputPane::ForCurrentView()
{
    static InputPane pane;
    return pane;
}

void InputPane::ReportShowing(const Rect& occluded)
{
    m_occluded = occluded;
    Showing.Raise(occluded);
}

void InputPane::ReportHiding()
{
    m_occluded = {};
    Hiding.Raise(m_occluded);
}

}
