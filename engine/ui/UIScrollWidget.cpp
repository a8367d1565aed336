#include "engine/ui/UIScrollWidget.h"

#include "engine/core/Color.h"
#include "engine/resources/Font.h"
#include "engine/ui/CustomProperties.h"
#include "engine/ui/SafeIterableContainer.h"
#include "engine/ui/ScrollController.h"
#include "engine/ui/ScrollWidgetInterface.h"
#include "engine/ui/UIClipPanel.h"
#include "engine/ui/UILayout.h"
#include "engine/ui/UIServices.h"
#include "engine/ui/WidgetContainer.h"

#include <algorithm>
#include <cstdio>

namespace Kest {

namespace {

std::shared_ptr<Font>& DebugFont()
{
    static std::shared_ptr<Font> font;
    return font;
}

}

UIScrollWidget::UIScrollWidget(const StringT<char>& layoutName)
    : UILayoutBasedWidget(layoutName)
{
    UILayout* layout = GetLayout();
    if (!layout)
        return;
    m_clipPanel = new UIClipPanel(true);
    m_clipPanel->SetName("UIScrollContainer");
    WidgetAlignment stretch;
    stretch.flags = WidgetAlignment::StretchHorizontally | WidgetAlignment::StretchVertically;
    layout->AddWidget(m_clipPanel, stretch);
    SetScrollController(std::make_unique<ScrollController>());
    for (ChildIterator it = layout->GetChildren().Begin(); !it.IsAtEnd(); it.Next())
        RegisterModifier(it.Get());
}

UIScrollWidget::~UIScrollWidget()
{
    m_scrollController.reset();
    m_modifiers.clear();
    m_controllerToken.reset();
}

void UIScrollWidget::SetScrollController(std::unique_ptr<ScrollController> controller)
{
    if (m_scrollController) {
        m_scrollController->SetContent(nullptr);
        m_scrollController->SetViewport(nullptr);
        m_scrollController.reset();
        m_controllerToken.reset();
    }
    m_scrollController = std::move(controller);
    if (!m_scrollController)
        return;
    m_scrollController->SetContent(m_content);
    m_scrollController->SetViewport(m_clipPanel);
    m_controllerToken = m_scrollController->AddListener(this);
    // By index: a modifier may react by deleting itself.
    for (size_t i = 0; i < m_modifiers.size(); ++i)
        m_modifiers[i].modifier->SetScrollController(m_scrollController.get());
}

void UIScrollWidget::RegisterModifier(Widget* widget)
{
    auto* modifier = dynamic_cast<ScrollWidgetInterface*>(widget);
    if (!modifier)
        return;
    modifier->SetScrollController(m_scrollController.get());
    Modifier entry;
    entry.widget = widget;
    entry.modifier = modifier;
    entry.subscription = widget->AddListener(static_cast<WidgetListener*>(this));
    m_modifiers.push_back(std::move(entry));
}

bool UIScrollWidget::HasModifier(const Widget* widget) const
{
    return std::any_of(m_modifiers.begin(), m_modifiers.end(), [widget](const Modifier& m) { return m.widget == widget; });
}

void UIScrollWidget::ForgetModifier(Widget* widget)
{
    m_modifiers.erase(std::remove_if(m_modifiers.begin(), m_modifiers.end(),
                                     [widget](const Modifier& m) { return m.widget == widget; }),
                      m_modifiers.end());
}

void UIScrollWidget::OnUpdate(float dt)
{
    Widget::OnUpdate(dt);
    if (m_scrollController)
        m_scrollController->Update(dt);
}

void UIScrollWidget::SetSize(float width, float height)
{
    UILayoutBasedWidget::SetSize(width, height);
    if (!m_scrollController)
        return;
    m_scrollController->NotifyLayoutChanged();
    if (!m_lockValidation)
        m_scrollController->Revalidate();
}

void UIScrollWidget::OnPositionChanged(float oldX, float oldY, float newX, float newY, int kind)
{
    // Only a move the user can see as scrolling releases the lock; instant
    // jumps are how the owner places the content before the first scroll.
    if (kind != ScrollController::KindNone && kind != ScrollController::KindInstant)
        m_lockValidation = false;
}

void UIScrollWidget::InstallContent(const StringT<char>& name)
{
    UILayout* layout = GetLayout();
    UIWidget* found = layout ? layout->FindChild<UIWidget>(name) : nullptr;
    if (!found || !m_clipPanel)
        return;
    if (WidgetContainer* parent = found->GetParent())
        parent->InsertAbove(m_clipPanel, found);
    layout->RemoveWidget(found);
    if (m_content) {
        m_content->DetachFromParent();
        m_content = nullptr;
    }
    found->DetachFromParent();
    m_content = found;
    m_clipPanel->AddChild(found);
    RegisterModifier(found);
    if (m_scrollController) {
        m_scrollController->SetContent(m_content);
        SetItemsContainer(m_content);
    }
}

void UIScrollWidget::SetItemsContainer(Widget* widget)
{
    Widget* before = m_scrollController->GetItemsContainer();
    m_scrollController->SetItemsContainer(widget);
    // The controller tells nobody about its items, and the content was
    // announced while the old items were still in place: listeners that work
    // on the items (the slot limiter) would act on the wrong list and never
    // hear of the right one. Announcing the content again lets them see it.
    if (m_scrollController->GetItemsContainer() != before)
        m_scrollController->SetContent(m_content);
}

void UIScrollWidget::ApplyCustomProperties(const JsonArrayCollection& properties)
{
    ForEachCustomProperty(properties, [this](const StringT<char>& name, const JsonObject* value) {
        if (name == "ScrollWidgetName") {
            InstallContent(PropertyText(value));
        } else if (name == "ScrollItemsName") {
            UILayout* layout = GetLayout();
            UIWidget* items = layout ? layout->FindChild<UIWidget>(PropertyText(value)) : nullptr;
            if (items && m_scrollController)
                SetItemsContainer(items);
        } else if (name == "Direction") {
            if (m_scrollController) {
                const StringT<char> text = PropertyText(value);
                m_scrollController->SetForcedDirection(text == "Horizontal" ? ScrollController::DirectionHorizontal
                                                       : text == "Vertical" ? ScrollController::DirectionVertical
                                                                            : ScrollController::DirectionAuto);
            }
        } else if (name == "UsingClip") {
            if (Kest::IsKindOf<UIClipPanel>(m_clipPanel))
                m_clipPanel->SetClipping(PropertyBool(value));
        } else if (name == "LockValidationBeforeFirstScroll") {
            m_lockValidation = PropertyBool(value);
        } else if (name == "IncompleteScrollAlignment") {
            if (m_scrollController)
                m_scrollController->SetAlignment(PropertyText(value));
        }
    });
}

void UIScrollWidget::Draw(Canvas& canvas)
{
    UILayoutBasedWidget::Draw(canvas);
    if (!UIServices::Get().widgetDebugDraw || !m_scrollController || !DebugFont())
        return;
    const StringT<char> text = FormatDebugOffset(m_scrollController->GetContentPosition(false));
    DebugFont()->DrawTextUtf8(canvas, 10.0f, 10.0f, text.c_str(), static_cast<int32_t>(text.Size()),
                              Color(255, 255, 255, 255));
}

StringT<char> UIScrollWidget::FormatDebugOffset(const PointF& offset)
{
    char text[96];
    std::snprintf(text, sizeof text, "Current Offset: X:%d Y: %d", static_cast<int>(offset.x), static_cast<int>(offset.y));
    return StringT<char>(text);
}

void UIScrollWidget::SetDebugFont(std::shared_ptr<Font> font)
{
    DebugFont() = std::move(font);
}

}
