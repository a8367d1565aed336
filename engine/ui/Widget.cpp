#include "engine/ui/Widget.h"

#include "engine/render/Canvas.h"
#include "engine/ui/WidgetManager.h"

namespace Kest {

Widget::~Widget()
{
    if (m_parent)
        m_parent->RemoveChild(this);
    m_listeners.Notify([this](WidgetListener& listener) { listener.OnWidgetDestroyed(this); });
    m_effects.reset();
}

void Widget::Draw(Canvas& canvas)
{
    CanvasEffectContainer* effects = GetCanvasEffects();
    const bool pushed = !effects->IsEmpty();
    if (pushed) {
        canvas.PushState();
        for (size_t i = 0; i < effects->GetCount(); ++i)
            effects->Get(i)->Apply(canvas);
    }
    WidgetContainer::Draw(canvas);
    if (pushed)
        canvas.PopState();
}

void Widget::OnUpdate(float dt)
{
    if (!m_effects)
        return;
    for (size_t i = 0; i < m_effects->GetCount(); ++i)
        m_effects->Get(i)->Update(dt);
}

void Widget::SetRect(float x, float y, float width, float height)
{
    SetPosition(x, y);
    SetSize(width, height);
}

void Widget::SetRect(const RectF& rect)
{
    SetRect(rect.x, rect.y, rect.width, rect.height);
}

void Widget::SetPosition(float x, float y)
{
    m_x = x;
    m_y = y;
    MarkHoverStaleIfShown();
}

void Widget::SetSize(float width, float height)
{
    m_width = width;
    m_height = height;
    MarkHoverStaleIfShown();
}

void Widget::MarkHoverStaleIfShown()
{
    // Only a widget the hit search can find may change what is under the pointer.
    if (m_hitTestable && m_visible && m_manager)
        m_manager->MarkHoverStale();
}

void Widget::SetVisible(bool visible)
{
    if (m_visible == visible)
        return;
    m_visible = visible;
    if (!m_manager)
        return;
    if (visible)
        m_manager->RefreshHover();
    else
        m_manager->ReleaseWidget(this);
}

void Widget::SetLocked(bool locked)
{
    if (m_locked == locked)
        return;
    m_locked = locked;
    if (!m_manager)
        return;
    if (locked)
        m_manager->ReleaseWidget(this);
    else
        m_manager->RefreshHover();
}

Widget* Widget::GetPointerEventParent() const
{
    if (!m_parent || !m_parent->IsKindOf(Widget::StaticMetainfo()))
        return nullptr;
    Widget* parent = static_cast<Widget*>(m_parent);
    return parent->m_receivesChildPointerEvents ? parent : nullptr;
}

void Widget::OnPointerEnter()
{
    if (Widget* parent = GetPointerEventParent())
        parent->OnPointerEnter();
    m_listeners.Notify([this](WidgetListener& listener) { listener.OnWidgetPointerEnter(this); });
}

void Widget::OnPointerLeave()
{
    if (Widget* parent = GetPointerEventParent())
        parent->OnPointerLeave();
    m_listeners.Notify([this](WidgetListener& listener) { listener.OnWidgetPointerLeave(this); });
}

void Widget::OnPointerDown(float x, float y, int button)
{
    // The parent gets the child's local coordinates unconverted.
    if (Widget* parent = GetPointerEventParent())
        parent->OnPointerDown(x, y, button);
    m_listeners.Notify([&](WidgetListener& listener) { listener.OnWidgetPointerDown(this, x, y, button); });
}

void Widget::OnPointerUp(float x, float y, int button)
{
    if (Widget* parent = GetPointerEventParent())
        parent->OnPointerUp(x, y, button);
    m_listeners.Notify([&](WidgetListener& listener) { listener.OnWidgetPointerUp(this, x, y, button); });
}

CanvasEffectContainer* Widget::GetCanvasEffects()
{
    if (!m_effects)
        m_effects = std::make_unique<CanvasEffectContainer>();
    return m_effects.get();
}

void Widget::CollectResources(ResourceCollector& set)
{
    for (ChildIterator it = m_children.Begin(); !it.IsAtEnd(); it.Next())
        it.Get()->CollectResources(set);
}

TokenPtr<WidgetListener> Widget::AddListener(WidgetListener* listener)
{
    return m_listeners.AddListener(listener);
}

TokenPtr<CanvasEffect> Widget::AddCanvasEffect(std::unique_ptr<CanvasEffect> effect, int priority)
{
    if (!effect)
        return nullptr;
    return GetCanvasEffects()->Add(std::move(effect), priority);
}

void Widget::RequestFocus()
{
    if (m_manager)
        m_manager->PushFocus(this);
}

void Widget::Capture()
{
    if (m_manager)
        m_manager->SetCapture(this);
}

void Widget::ReleaseCapture()
{
    if (m_manager)
        m_manager->SetCapture(nullptr);
}

void Widget::DetachFromParent()
{
    if (m_parent)
        m_parent->RemoveChild(this);
}

void Widget::NotifyAttached()
{
    OnAttached();
    m_listeners.Notify([this](WidgetListener& listener) { listener.OnWidgetAttached(this); });
}

void Widget::NotifyDetached()
{
    OnDetached();
    m_listeners.Notify([this](WidgetListener& listener) { listener.OnWidgetDetached(this); });
}

}
