#pragma once

#include "engine/ui/UIWidgetImage.h"
#include "engine/ui/WidgetListener.h"

#include <memory>

namespace Kest {

class UIText;

// An image with a filler: a text shown over the image. A UIText child named
// "filler" (from the layout file, with its own font and alignment) is the
// filler; without one, the first text set makes a centred filler covering
// the image.
class UIImageWithFiller : public UIWidgetImage, public WidgetListener {
    KEST_METAINFO(UIImageWithFiller, UIWidgetImage)
public:
    UIImageWithFiller();
    ~UIImageWithFiller() override;

    void AddChild(Widget* child) override;
    void RemoveChild(Widget* child) override;
    void SetSize(float width, float height) override;
    void OnWidgetDestroyed(Widget* widget) override;

    // Shows the text on the filler.
    void SetText(const StringT<char16_t>& text);
    // The filler's literal text; empty without a filler.
    StringT<char16_t> GetText() const;
    UIText* GetFiller() const { return m_filler; }

private:
    void UseFiller(UIText* filler);
    void DropOwnFiller();

    UIText* m_filler { nullptr };
    // Set only while the filler is the one this widget made.
    std::unique_ptr<UIText> m_ownFiller;
    TokenPtr<WidgetListener> m_fillerSubscription;
};

}
