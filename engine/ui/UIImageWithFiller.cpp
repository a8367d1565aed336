#include "engine/ui/UIImageWithFiller.h"

#include "engine/ui/UIText.h"

namespace Kest {

namespace {

const char* const FillerName = "filler";
// Centred both ways.
constexpr int32_t FillerAlignment = 3 | 12;

}

UIImageWithFiller::UIImageWithFiller() = default;

UIImageWithFiller::~UIImageWithFiller()
{
    m_fillerSubscription.reset();
    DropOwnFiller();
}

void UIImageWithFiller::AddChild(Widget* child)
{
    UIWidgetImage::AddChild(child);
    if (!Kest::IsKindOf<UIText>(child) || child->GetParent() != this || child == m_filler)
        return;
    auto* text = static_cast<UIText*>(child);
    // A filler given by the layout wins over one made here.
    if (text->GetName() == FillerName && (!m_filler || m_ownFiller)) {
        DropOwnFiller();
        UseFiller(text);
    }
}

void UIImageWithFiller::RemoveChild(Widget* child)
{
    if (child && child == m_filler && !m_ownFiller) {
        m_fillerSubscription.reset();
        m_filler = nullptr;
    }
    UIWidgetImage::RemoveChild(child);
}

void UIImageWithFiller::OnWidgetDestroyed(Widget* widget)
{
    if (widget == m_filler) {
        m_fillerSubscription.reset();
        m_filler = nullptr;
    }
}

void UIImageWithFiller::SetSize(float width, float height)
{
    UIWidgetImage::SetSize(width, height);
    if (m_ownFiller)
        m_ownFiller->SetSize(width, height);
}

void UIImageWithFiller::SetText(const StringT<char16_t>& text)
{
    if (!m_filler) {
        m_ownFiller = std::make_unique<UIText>();
        m_ownFiller->SetName(StringT<char>(FillerName));
        m_ownFiller->SetRect(0.0f, 0.0f, GetWidth(), GetHeight());
        m_ownFiller->SetAlignment(FillerAlignment);
        m_ownFiller->SetHitTestable(false);
        m_filler = m_ownFiller.get();
        UIWidgetImage::AddChild(m_filler);
    }
    m_filler->SetText(text);
}

StringT<char16_t> UIImageWithFiller::GetText() const
{
    return m_filler ? m_filler->GetText() : StringT<char16_t> {};
}

void UIImageWithFiller::UseFiller(UIText* filler)
{
    m_filler = filler;
    m_fillerSubscription = filler->AddListener(this);
}

void UIImageWithFiller::DropOwnFiller()
{
    if (!m_ownFiller)
        return;
    if (m_filler == m_ownFiller.get())
        m_filler = nullptr;
    if (WidgetContainer* parent = m_ownFiller->GetParent())
        parent->RemoveChild(m_ownFiller.get());
    m_ownFiller.reset();
}

}
