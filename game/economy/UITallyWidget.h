#pragma once

#include "game/app/Product.h"
#include "game/app/ProductsPack.h"
#include "game/level/UITallyWidgetBase.h"

#include <cstdint>

namespace Kest {

class UILayout;
class UIText;
class UIWidgetImage;

// The common tally item: a caption button, description, background, check
// mark, notification and badge, and displays of a cost, of products and of
// progress. The layout's "Selector" may switch the content between a "small"
// and a "big" variant; the cost and progress displays, the caption and the
// click routing follow the variant shown. Every part is optional.
class UITallyWidget : public UITallyWidgetBase {
    KEST_METAINFO(UITallyWidget, UITallyWidgetBase)
public:
    explicit UITallyWidget(const StringT<char>& layoutName);
    ~UITallyWidget() override;

    void SetCaption(const StringT<char16_t>& text) override;
    void SetNotificationVisible(bool visible) override;
    void SetBadgeVisible(bool visible) override;
    void SetCheckVisible(bool visible) override;
    void SetCost(const Product& cost) override;
    void SetProducts(const ProductsPack& products) override;
    void UseSmallVariant() override;
    void UseBigVariant() override;
    void PlayAppear() override;
    void SetBackImage(const StringT<char>& path) override;
    void SetCheckImage(const Image& image) override;
    void SetCheckImagePath(const StringT<char>& path) override;
    void SetDescription(const StringT<char16_t>& text) override;
    void SetProgress(int32_t current, int32_t total, int32_t extra1, int32_t extra2) override;
    void SetProgressVisible(bool visible) override;

    // Null until a variant was selected.
    UILayout* GetVariantLayout() const { return m_variantLayout; }
    const StringT<char>& GetVariantName() const { return m_variantName; }
    const Product& GetCost() const { return m_cost; }
    const ProductsPack& GetProducts() const { return m_products; }

private:
    void SelectVariant(const StringT<char>& name);
    void UpdateCost(UILayout* layout) const;
    void UpdateProgress(UILayout* layout) const;

    UILayout* m_variantLayout { nullptr };
    UIWidget* m_notification { nullptr };
    UIWidgetImage* m_back { nullptr };
    UIWidgetImage* m_checkImage { nullptr };
    UIWidget* m_badge { nullptr };
    UIText* m_description { nullptr };
    StringT<char> m_variantName;
    Product m_cost;
    ProductsPack m_products;
    int32_t m_progressCurrent { 0 };
    int32_t m_progressTotal { 0 };
    int32_t m_progressExtra1 { 0 };
    int32_t m_progressExtra2 { 0 };
    bool m_progressVisible { true };
};

}
