#include "platform/uwp/InputEvent.h"

#include "engine/app/GameAppBase.h"
#include "platform/uwp/TouchIdTable.h"

namespace TheVesker_WindowsStore {

void MouseEvent::Dispatch()
{
    Kest::GameAppBase* app = Kest::GameAppBase::Instance();
    if (!app)
        return;
    const int ix = static_cast<int>(x);
    const int iy = static_cast<int>(y);
    switch (kind) {
    case InputEventKind::MouseDown:
        app->DispatchMouseDown(ix, iy, button);
        break;
    case InputEventKind::MouseMove:
        app->DispatchMouseMove(ix, iy);
        break;
    case InputEventKind::MouseUp:
        app->DispatchMouseUp(ix, iy, button);
        break;
    case InputEventKind::MouseEnter:
        app->DispatchMouseEnter();
        break;
    case InputEventKind::MouseLeave:
        app->DispatchMouseLeave();
        break;
    default:
        break;
    }
}

void TouchEvent::Dispatch()
{
    if (!Kest::GameAppBase::Instance() || !table)
        return;
    const int ix = static_cast<int>(x);
    const int iy = static_cast<int>(y);
    switch (kind) {
    case InputEventKind::TouchBegin:
        table->Begin(pointerId, ix, iy);
        break;
    case InputEventKind::TouchMove:
        table->Move(pointerId, ix, iy);
        break;
    case InputEventKind::TouchEnd:
        table->End(pointerId, ix, iy);
        break;
    default:
        break;
    }
}

void MouseWheelEvent::Dispatch()
{
    if (Kest::GameAppBase* app = Kest::GameAppBase::Instance())
        app->DispatchMouseWheel(static_cast<int32_t>(delta));
}

void KeyEvent::Dispatch()
{
    Kest::GameAppBase* app = Kest::GameAppBase::Instance();
    if (!app)
        return;
    if (released == 0)
        app->DispatchKeyDown(key);
    else
        app->DispatchKeyUp(key);
}

void CharEvent::Dispatch()
{
    if (Kest::GameAppBase* app = Kest::GameAppBase::Instance())
        app->DispatchChar(static_cast<int>(code));
}

}
