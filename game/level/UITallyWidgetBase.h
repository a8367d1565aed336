#pragma once

#include "engine/ui/UILayoutBasedWidget.h"

#include <cstdint>
#include <functional>

namespace Kest {

class Image;
class Product;
class ProductsPack;

// The base of the small layout widgets that float over game objects or stand
// in lists: loads its layout by name, routes a click on the layout's "button"
// to one callable of its owner and keeps an orientation for that owner. The
// content operations do nothing here; concrete tallies fill them in.
class UITallyWidgetBase : public UILayoutBasedWidget {
    KEST_METAINFO(UITallyWidgetBase, UILayoutBasedWidget)
public:
    // The orientation of a tally nobody has turned.
    static constexpr int32_t NoOrientation = 4;

    explicit UITallyWidgetBase(const StringT<char>& layoutName);
    ~UITallyWidgetBase() override;

    virtual void SetCaption(const StringT<char16_t>& text) {}
    virtual void SetNotificationVisible(bool visible) {}
    virtual void SetBadgeVisible(bool visible) {}
    virtual void SetCheckVisible(bool visible) {}
    virtual void SetCost(const Product& cost) {}
    virtual void SetProducts(const ProductsPack& products) {}
    virtual void UseSmallVariant() {}
    virtual void UseBigVariant() {}
    virtual void PlayAppear() {}
    virtual void SetBackImage(const StringT<char>& path) {}
    virtual void SetCheckImage(const Image& image) {}
    virtual void SetCheckImagePath(const StringT<char>& path) {}
    virtual void SetDescription(const StringT<char16_t>& text) {}
    virtual void SetProgress(int32_t current, int32_t total, int32_t extra1, int32_t extra2) {}
    virtual void SetProgressVisible(bool visible) {}

    void SetOnClick(std::function<void()> onClick) { m_onClick = std::move(onClick); }
    // Calls the owner's callable when one is set; the layout buttons that
    // stand for this tally are routed here.
    void NotifyClicked() const;

    int32_t GetOrientation() const { return m_orientation; }
    // Quarter turns, stored for the owner (the tallies manager and the
    // widgets that rotate their drawing read it).
    void SetOrientation(int32_t orientation) { m_orientation = orientation; }

private:
    std::function<void()> m_onClick;
    int32_t m_orientation { NoOrientation };
};

}
