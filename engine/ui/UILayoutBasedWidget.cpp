#include "engine/ui/UILayoutBasedWidget.h"

#include "engine/core/Log.h"
#include "engine/ui/UILayout.h"
#include "engine/ui/UIManager.h"
#include "engine/ui/UIPanel.h"

namespace Kest {

UILayoutBasedWidget::UILayoutBasedWidget(const StringT<char>& layoutName)
{
    if (layoutName.IsEmpty())
        return;
    m_layout = LoadLayoutWidget(layoutName);
    if (!m_layout) {
        // A layout refused for containing itself was reported by the manager.
        UIManager* manager = UIManager::GetInstance();
        if (!manager || !manager->IsBuilding(layoutName))
            Log("error: Layout '%s' not found.\n", layoutName.c_str());
        return;
    }
    UIWidget::AddChild(m_layout.get());
    Widget::SetSize(m_layout->GetWidth(), m_layout->GetHeight());
}

UILayoutBasedWidget::~UILayoutBasedWidget()
{
    if (m_layout) {
        if (WidgetContainer* parent = m_layout->GetParent())
            parent->RemoveChild(m_layout.get());
        m_layout.reset();
    }
}

void UILayoutBasedWidget::SetLayout(const StringT<char>& layoutName)
{
    if (m_layout) {
        if (WidgetContainer* parent = m_layout->GetParent())
            parent->RemoveChild(m_layout.get());
    }
    std::unique_ptr<UILayout> loaded = LoadLayoutWidget(layoutName);
    std::unique_ptr<UILayout> previous = std::move(m_layout);
    m_layout = std::move(loaded);
    previous.reset();
    if (m_layout) {
        AddChild(m_layout.get());
        SetSize(m_layout->GetWidth(), m_layout->GetHeight());
    }
}

void UILayoutBasedWidget::Draw(Canvas& canvas)
{
    DrawScaledSubtree(*this, canvas);
}

void UILayoutBasedWidget::SetSize(float width, float height)
{
    Widget::SetSize(width, height);
    if (m_layout)
        m_layout->SetSize(width, height);
}

void UILayoutBasedWidget::SetHitMask(UIWidget* mask)
{
    UIWidget::SetHitMask(mask);
    if (m_layout)
        m_layout->SetHitMask(mask);
}

UILayoutAnimationManager* UILayoutBasedWidget::GetAnimationManager()
{
    return m_layout ? m_layout->GetAnimationManager() : nullptr;
}

}
