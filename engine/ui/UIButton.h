#pragma once

#include "engine/ui/BaseNamedObjectProxy.h"
#include "engine/ui/ButtonListener.h"
#include "engine/ui/UIWidgetImage.h"

#include <functional>
#include <memory>

namespace Kest {

class Font;
class UIButtonPrice;

// The button of the layout family: an image widget with normal, pressed and
// disabled images and a caption, press feedback (a grey tint when it has no
// pressed image, optionally a scale-down), blinking, and a click protocol that
// reports to handler functions or to a ButtonListener. A click is also
// announced to the current level as a tagged event, and the named-object
// manager can block the button by its tag.
class UIButton : public NamedWidget<UIWidgetImage, void>, public ButtonListener::Watcher {
    KEST_METAINFO(UIButton, UIWidgetImage)
public:
    using Handler = std::function<void(UIWidget*)>;

    // The level-event kind a click announces.
    static constexpr int ClickEventKind = 26;
    static constexpr uint32_t PressedTint = 0xFFC8C8C8u;

    UIButton();
    ~UIButton() override;

    void Draw(Canvas& canvas) override;
    void OnUpdate(float dt) override;
    void OnDraw(Canvas& canvas) override;
    void OnAttached() override;
    void OnPointerEnter() override;
    void OnPointerLeave() override;
    void OnPointerMove(float x, float y) override {}
    void OnPointerDown(float x, float y, int button) override;
    void OnPointerUp(float x, float y, int button) override;
    // The pressed and disabled images and the font (the default font without
    // one of its own), then the image widget's own.
    void CollectResources(ResourceCollector& set) override;
    void ApplyCustomProperties(const JsonArrayCollection& properties) override;
    void BindScriptWidget(ButtonListener* listener) override;
    bool IsHighlightOnHover() const override;
    // The three state images from one "_normal" name.
    void SetImage(const StringT<char>& name) override;
    void SetImage(const Image& image) override;
    using UIWidgetImage::SetImage;
    void GetNamedObjectTag(StringT<char>& tag) const override { tag = m_tag; }
    void OnListenerDestroyed(ButtonListener* listener) override;
    void WriteMetainfo(MetainfoSink& sink) const override;

    // A price is drawn beside the caption: icon and amount. Null shows the
    // caption alone.
    virtual void SetPrice(std::unique_ptr<UIButtonPrice> price);
    virtual void SetStateImages(const Image& normal, const Image& pressed, const Image& disabled);
    virtual void Click();
    virtual void LockedClick();

    void SetFont(std::shared_ptr<Font> font) { m_font = std::move(font); }
    // Null means the engine's default font.
    const std::shared_ptr<Font>& GetFont() const { return m_font; }
    void SetCaptionText(const StringT<char16_t>& text) { m_captionText = text; }
    const StringT<char16_t>& GetCaptionText() const { return m_captionText; }
    void SetTag(const StringT<char>& tag) { m_tag = tag; }
    const StringT<char>& GetTag() const { return m_tag; }
    void SetScalingThenPressed(bool scaling) { m_scalingThenPressed = scaling; }
    bool IsScalingThenPressed() const { return m_scalingThenPressed; }
    float GetPressScaleFactor() const { return m_pressScaleFactor; }
    static float GetDefaultPressScaleFactor();
    static void SetDefaultPressScaleFactor(float factor);
    void StartBlink(float seconds);
    bool IsBlinking() const { return m_blinkTimeLeft > 0.0f || m_blinkPhase > 0.0f; }
    float GetBlinkPhase() const { return m_blinkPhase; }
    float GetBlinkTimeLeft() const { return m_blinkTimeLeft; }
    bool IsInteractive() const;
    bool IsPressed() const { return m_pressed; }
    const Image& GetPressedImage() const { return m_pressedImage; }
    const Image& GetDisabledImage() const { return m_disabledImage; }
    const UIButtonPrice* GetPrice() const { return m_price.get(); }
    ButtonListener* GetListener() const { return m_listener; }
    // The caption shown: the localized text of the id, or the literal caption.
    StringT<char16_t> GetDisplayedCaption() const;

    Handler onClick;
    Handler onLockedClick;
    Handler onPressed;
    Handler onReleased;
    Handler pointerDownOverride;
    Handler pointerUpOverride;
    StringT<char> localizationId;
    bool useLocalizationId { true };
    int32_t textAlignment { 0 };
    // Draws the price amount in the warning style.
    bool priceNotAffordable { false };

protected:
    // The widget-level press and release that bubble to the parent and tell
    // the widget listeners.
    void ForwardPointerDown(float x, float y, int button) { UIWidgetImage::OnPointerDown(x, y, button); }
    void ForwardPointerUp(float x, float y, int button) { UIWidgetImage::OnPointerUp(x, y, button); }
    void DrawCaption(Canvas& canvas, const StringT<char16_t>& text, int32_t flags);
    void DrawCaptionWithPrice(Canvas& canvas, const StringT<char16_t>& text);

private:
    bool m_pressed { false };
    std::shared_ptr<Font> m_font;
    StringT<char16_t> m_captionText;
    std::unique_ptr<UIButtonPrice> m_price;
    // The amount's font, kept between draws: fonts are made on request.
    std::shared_ptr<Font> m_amountFont;
    Image m_pressedImage;
    Image m_disabledImage;
    bool m_scalingThenPressed { false };
    StringT<char> m_tag;
    float m_blinkTimeLeft { 0.0f };
    float m_blinkPhase { 0.0f };
    float m_pressScaleFactor;
    ButtonListener* m_listener { nullptr };
    TokenPtr<ButtonListener::Watcher> m_listenerToken;
};

// The name up to its last "_" when it contains "_normal"; empty otherwise.
StringT<char> StateImageBase(const StringT<char>& name);

}
