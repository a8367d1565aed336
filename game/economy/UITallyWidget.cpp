#include "game/economy/UITallyWidget.h"

#include "engine/text/NumberText.h"
#include "engine/ui/CollectWidgetsByClass.h"
#include "engine/ui/UIAnimatedProgressBar.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICustomLayoutSelector.h"
#include "engine/ui/UIImageWithFiller.h"
#include "engine/ui/UILayout.h"
#include "engine/ui/UILayoutAnimationManager.h"
#include "engine/ui/UILayoutBasedProgressBar.h"
#include "engine/ui/UIMultistagePanel.h"
#include "engine/ui/UIText.h"
#include "engine/ui/UIWidgetImage.h"
#include "game/economy/UIBaseProductsPack.h"
#include "game/level/ProductImages.h"

namespace Kest {

namespace {

// The registry's code for pack picture number 1 (pack pictures 0 to 4 are
// 177621 to 177625).
constexpr uint32_t PackImage1Kind = 177622;

// The caption is literal text: a localization id from the layout file must
// not hide it.
void ShowCaption(UIButton& button, const StringT<char16_t>& text)
{
    button.SetCaptionText(text);
    button.useLocalizationId = false;
}

}

UITallyWidget::UITallyWidget(const StringT<char>& layoutName)
    : UITallyWidgetBase(layoutName)
{
    SetHitTestable(false);
    if (UILayout* layout = GetLayout()) {
        m_notification = layout->FindChild<UIWidget>("notif");
        m_back = layout->FindChild<UIWidgetImage>("back");
        m_checkImage = layout->FindChild<UIWidgetImage>("imageCheck");
        m_badge = layout->FindChild<UIWidget>("badge");
        m_description = layout->FindChild<UIText>("description");
    }
}

UITallyWidget::~UITallyWidget() = default;

void UITallyWidget::SetCaption(const StringT<char16_t>& text)
{
    UILayout* layout = GetLayout();
    if (!layout)
        return;
    if (UIButton* button = layout->FindChild<UIButton>("button"); button && !text.IsEmpty())
        ShowCaption(*button, text);
    auto* selector = layout->FindChild<UICustomLayoutSelector>("Selector");
    if (!selector)
        return;
    // The variant's button is a different widget each time a variant is
    // built, so the caption and the click routing are set on every showing.
    selector->SetOnLayoutCreated([this, text](UILayout* shown) {
        UIButton* button = shown ? shown->FindChild<UIButton>("button") : nullptr;
        if (!button)
            return;
        if (!text.IsEmpty())
            ShowCaption(*button, text);
        button->onClick = [this](UIWidget*) { NotifyClicked(); };
    });
}

void UITallyWidget::SetNotificationVisible(bool visible)
{
    if (m_notification)
        m_notification->SetVisible(visible);
}

void UITallyWidget::SetBadgeVisible(bool visible)
{
    if (m_badge)
        m_badge->SetVisible(visible);
}

void UITallyWidget::SetCheckVisible(bool visible)
{
    if (m_checkImage)
        m_checkImage->SetVisible(visible);
}

void UITallyWidget::SetBackImage(const StringT<char>& path)
{
    if (m_back && !path.IsEmpty())
        m_back->SetImage(path);
}

void UITallyWidget::SetCheckImage(const Image& image)
{
    if (m_checkImage && !image.IsEmpty())
        m_checkImage->SetImage(image);
}

void UITallyWidget::SetCheckImagePath(const StringT<char>& path)
{
    if (m_checkImage && !path.IsEmpty())
        m_checkImage->SetImage(path);
}

void UITallyWidget::SetDescription(const StringT<char16_t>& text)
{
    if (m_description)
        m_description->SetText(text);
}

void UITallyWidget::SetCost(const Product& cost)
{
    m_cost = cost;
    UpdateCost(GetLayout());
    UpdateCost(m_variantLayout);
}

void UITallyWidget::SetProducts(const ProductsPack& products)
{
    m_products = products;
    if (UILayout* layout = GetLayout()) {
        if (auto* pack = layout->FindChild<UIBaseProductsPack>("wgtProducts"))
            pack->SetProducts(m_products);
    }
    UpdateCost(m_variantLayout);
}

void UITallyWidget::UseSmallVariant()
{
    SelectVariant("small");
}

void UITallyWidget::UseBigVariant()
{
    SelectVariant("big");
}

void UITallyWidget::SelectVariant(const StringT<char>& name)
{
    if (name == m_variantName)
        return;
    UILayout* layout = GetLayout();
    auto* selector = layout ? layout->FindChild<UICustomLayoutSelector>("Selector") : nullptr;
    if (!selector)
        return;
    m_variantLayout = selector->SelectLayout(name);
    if (!m_variantLayout)
        return;
    m_variantName = name;
    UpdateCost(m_variantLayout);
    UpdateProgress(m_variantLayout);
}

void UITallyWidget::PlayAppear()
{
    UILayout* layout = m_variantLayout ? m_variantLayout : GetLayout();
    if (layout)
        layout->GetAnimationManager()->Play("Appear");
}

void UITallyWidget::SetProgress(int32_t current, int32_t total, int32_t extra1, int32_t extra2)
{
    if (current == m_progressCurrent && total == m_progressTotal && extra1 == m_progressExtra1
        && extra2 == m_progressExtra2)
        return;
    m_progressCurrent = current;
    m_progressTotal = total;
    m_progressExtra1 = extra1;
    m_progressExtra2 = extra2;
    UpdateProgress(GetLayout());
    UpdateProgress(m_variantLayout);
}

void UITallyWidget::SetProgressVisible(bool visible)
{
    if (visible == m_progressVisible)
        return;
    m_progressVisible = visible;
    UpdateProgress(GetLayout());
    UpdateProgress(m_variantLayout);
}

void UITallyWidget::UpdateCost(UILayout* layout) const
{
    if (!layout)
        return;
    if (auto* pack = layout->FindChild<UIBaseProductsPack>("wgtCost")) {
        pack->SetProducts(ProductsPack(m_cost));
        return;
    }
    auto* cost = layout->FindChild<UIImageWithFiller>("cost");
    if (!cost)
        return;
    cost->SetText(IntToWString(static_cast<int32_t>(m_cost.GetAmount())));
    const Image& small = ProductImages::GetSmallImage(m_cost);
    cost->SetImage(small.IsEmpty() ? ProductImages::Get(PackImage1Kind, m_cost.GetType()) : small);
}

void UITallyWidget::UpdateProgress(UILayout* layout) const
{
    if (!layout)
        return;
    const bool show = m_progressVisible && m_progressTotal != 0;
    // Hidden bars get 0 rather than the result of a division by zero.
    const float ratio = m_progressTotal != 0
        ? static_cast<float>(m_progressCurrent) / static_cast<float>(m_progressTotal)
        : 0.0f;
    StringT<char16_t> text = IntToWString(m_progressCurrent);
    text += u"/";
    text += IntToWString(m_progressTotal);
    for (UIAnimatedProgressBar* bar : CollectWidgetsByClass<UIAnimatedProgressBar>(*layout)) {
        bar->SetVisible(show);
        bar->SetValue(ratio);
        bar->SetDescription(text);
    }
    for (UILayoutBasedProgressBar* bar : CollectWidgetsByClass<UILayoutBasedProgressBar>(*layout)) {
        bar->SetVisible(show);
        bar->SetProgress(ratio);
    }
    for (UIMultistagePanel* panel : CollectWidgetsByClass<UIMultistagePanel>(*layout)) {
        panel->SetVisible(show);
        panel->SetStages(m_progressCurrent, m_progressTotal, m_progressExtra1, m_progressExtra2);
    }
}

}
