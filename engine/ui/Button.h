#pragma once

#include "engine/core/Array.h"
#include "engine/resources/Image.h"
#include "engine/resources/TextLayout.h"
#include "engine/text/StringT.h"
#include "engine/ui/BaseNamedObjectProxy.h"
#include "engine/ui/ButtonBase.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace Kest {

class Bitmap;
class Font;
class Sound;
class ToolTip;

// The clickable control of the code-built interface: dialogs, panels and HUD
// parts give it an id and a listener, pick one of the stock looks (its kind)
// or their own state images, and add labels, an icon and extra drawn elements
// (its dynamic interface). It draws itself by state (normal, pressed,
// disabled, hover), shrinks a little while held, plays the click sound and
// can show a tooltip.
//
// Colours are 0xAARRGGBB words.
class Button : public NamedWidget<ButtonBase, void> {
    KEST_METAINFO(Button, ButtonBase)
public:
    enum State : int {
        StateNormal = 0,
        StatePressed = 1,
        StateDisabled = 2,
        StateHover = 3,
    };

    // Kinds 0 to 20 have names and stock looks; any other kind is stored only.
    static constexpr int KindCount = 21;
    // The screen layer of the game that tooltips go to.
    static constexpr int TooltipLayer = 14;
    // Seconds a tooltip stays after the tap or the leave that hides it.
    static constexpr float TooltipHideDelay = 2.0f;

    struct Label {
        StringT<char16_t> text;
        std::shared_ptr<Font> font;
        // Indexed by state, like the state images.
        std::array<uint32_t, 4> colors {};
        // Alignment flags of the font's drawing (TextFlags).
        int32_t align { 0 };
        float offsetX { 0.0f };
        float offsetY { 0.0f };
    };

    using StateImages = std::array<Image, 4>;

    explicit Button(int id, ButtonListener* listener = nullptr);
    ~Button() override;

    // "BTNTYPE_..." for the named kinds, empty for any other value.
    static const char* GetKindName(int kind);

    // The stock look of a kind: its state images (resizing the button to the
    // normal one) and its content rectangle, from the shared interface art.
    virtual void SetKind(int kind);
    // Remove every label, then add one.
    virtual void SetLabel(StringT<char16_t> text, std::shared_ptr<Font> font, const std::array<uint32_t, 4>& colors,
                          int32_t align, float offsetX = 0.0f, float offsetY = 0.0f);
    virtual void SetLabel(StringT<char16_t> text, std::shared_ptr<Font> font, uint32_t color, int32_t align,
                          float offsetX = 0.0f, float offsetY = 0.0f);
    virtual void AddLabel(StringT<char16_t> text, std::shared_ptr<Font> font, const std::array<uint32_t, 4>& colors,
                          int32_t align, float offsetX = 0.0f, float offsetY = 0.0f);
    virtual void AddLabel(StringT<char16_t> text, std::shared_ptr<Font> font, uint32_t color, int32_t align,
                          float offsetX = 0.0f, float offsetY = 0.0f);
    // The labels over the face; a subclass may draw them its own way.
    virtual void DrawLabels(Canvas& canvas, int state);
    // Shows the tooltip above the face, or lets it go after a delay. Only
    // while a game provides its screen layers (UIServices::screenLayer) and
    // the button has a tooltip.
    virtual void ShowTooltip(bool show);
    // Disabled beats pressed beats hover beats normal.
    virtual int GetState() const;

    // Image setters; each resizes the button to the new normal image unless
    // said otherwise.
    void SetStateImages(const StateImages& images);
    void SetAllStateImages(const Image& image);
    // Disabled and hover take the normal image.
    void SetNormalAndPressedImages(const std::array<Image, 2>& images);
    // Without a texture or without strip, every state gets the whole texture;
    // with strip, the texture is cut into four equal horizontal bands, one
    // per state, top first.
    void SetStateImagesFromTexture(Bitmap* texture, bool strip);
    // Bands of the rectangle's size (texture pixels) going down from it; with
    // reuseThirdBand the hover state shows the disabled band. The size
    // changes only when a texture is given.
    void SetStateImagesFromTextureRect(Bitmap* texture, const RectF& rect, bool reuseThirdBand);

    void SetIcon(const Image& icon, float alignX, float alignY, float offsetX, float offsetY);
    void SetIconScale(float scale) { m_iconScale = scale; }
    void SetScale(float scale, float pivotX, float pivotY);
    void SetImageStretch(float stretchX) { m_imageStretchX = stretchX; }
    void SetPressScale(float scale) { m_pressScale = scale; }
    void SetPressScaleEnabled(bool enabled) { m_pressScaleEnabled = enabled; }
    void SetShine(bool shine) { m_shine = shine; }
    // A checked button looks pressed and takes no pointer input.
    void SetChecked(bool checked);

    // Set directly by owners and subclasses.
    void SetContentRect(const RectF& rect) { m_contentRect = rect; }
    void SetLabelRect(const RectF& rect) { m_labelRect = rect; }
    void SetFitLabels(bool fit) { m_fitLabels = fit; }
    void SetSilent(bool silent) { m_silent = silent; }
    void SetWrapWhenFitting(bool wrap) { m_wrapWhenFitting = wrap; }
    void SetAlpha(float alpha) { m_alpha = alpha; }
    // While set the button looks disabled, ignores clicks, plays no sound
    // and cannot be unlocked at widget level.
    void SetButtonLocked(bool locked) { m_buttonLocked = locked; }
    void SetGreyWhenDisabled(bool grey) { m_greyWhenDisabled = grey; }
    void SetPressedFlash(bool flash) { m_pressedFlash = flash; }
    // The button owns the tooltip from here on; the previous one is taken
    // off the screen and deleted.
    void SetTooltip(std::unique_ptr<ToolTip> tooltip);

    const RectF& GetContentRect() const { return m_contentRect; }
    const RectF& GetLabelRect() const { return m_labelRect; }
    bool GetFitLabels() const { return m_fitLabels; }
    bool IsChecked() const { return m_checked; }
    bool IsButtonLocked() const { return m_buttonLocked; }
    bool IsSilent() const { return m_silent; }
    bool GetWrapWhenFitting() const { return m_wrapWhenFitting; }
    float GetAlpha() const { return m_alpha; }
    bool SnapsToEvenPixels() const { return m_snapToEvenPixels; }
    const StateImages& GetStateImages() const { return m_stateImages; }
    const Image& GetIcon() const { return m_icon; }
    PointF GetIconAlign() const { return m_iconAlign; }
    PointF GetIconOffset() const { return m_iconOffset; }
    float GetIconScale() const { return m_iconScale; }
    const std::vector<Label>& GetLabels() const { return m_labels; }
    int GetKind() const { return m_kind; }
    float GetScale() const { return m_scale; }
    PointF GetScalePivot() const { return m_scalePivot; }
    float GetImageStretch() const { return m_imageStretchX; }
    bool HasNoDisabledImage() const { return m_noDisabledImage; }
    bool GetShine() const { return m_shine; }
    bool GetPressedFlash() const { return m_pressedFlash; }
    bool GetGreyWhenDisabled() const { return m_greyWhenDisabled; }
    float GetPressScale() const { return m_pressScale; }
    bool IsPressScaleEnabled() const { return m_pressScaleEnabled; }
    ToolTip* GetTooltip() const { return m_tooltip.get(); }
    DynamicInterface& GetDynamicInterface() { return *m_dynamicInterface; }
    bool HasHoverEffect() const { return m_hoverEffectToken != nullptr; }

    // Scales the whole drawing while pressed and adds the shine on top.
    void Draw(Canvas& canvas) override;
    // The face: state image, icon, dynamic interface, labels, debug outline.
    void OnDraw(Canvas& canvas) override;
    // The moving shine stripes over the content rectangle at a running time
    // in milliseconds (one sweep every three seconds).
    void DrawShine(Canvas& canvas, uint32_t timeMs);
    // Does nothing: the hover highlight is not animated on buttons.
    void OnUpdate(float dt) override;
    // Local coordinates; the content rectangle, when it has a width, is the face.
    bool HitTest(float x, float y) override;
    // With snapping, each coordinate becomes an even whole number toward zero.
    void SetPosition(float x, float y) override;
    void SetLocked(bool locked) override;
    void OnDetached() override;
    void OnPointerEnter() override;
    void OnPointerLeave() override;
    void OnPointerDown(float x, float y, int button) override;
    void OnPointerUp(float x, float y, int button) override;
    void CollectResources(ResourceCollector& set) override;
    void Click() override;

    // The base description, then "kind", "title", "locked" and "checked".
    void WriteMetainfo(MetainfoSink& sink) const override;
    // At detail 1 also "text": every label's text followed by a line break.
    void WriteMetainfo(MetainfoSink& sink, int detail) const;

protected:
    // Where the drawing leaves the button, so a subclass (or a test) can
    // watch what is drawn; the canvas already carries transform and modes.
    virtual void PaintStateImage(Canvas& canvas, const Image& image, const RectF& rect, uint32_t argb);
    virtual void PaintIcon(Canvas& canvas, const Image& icon, float x, float y, uint32_t argb);
    virtual void PaintLabelInRect(Canvas& canvas, const Label& label, const RectF& rect, uint32_t argb,
                                  float extraLineSpacing);
    virtual void PaintLabelAt(Canvas& canvas, const Label& label, float x, float y, uint32_t argb);
    virtual void PaintOutline(Canvas& canvas, const RectF& rect, uint32_t argb);
    // Plays through UIServices::playSound; null plays nothing.
    virtual void PlayClickSound(Sound* sound);

private:
    // The area labels, icon and tooltip are placed in.
    RectF GetFaceRect() const;
    // What a label's text gives for a box: its lines broken for a width and
    // the fitting worked out for an area, kept between draws so that a label
    // is broken once per change of text, font or box rather than every frame.
    // The lines point into the label's text.
    struct LabelLayout {
        Array<TextLine> lines;
        float breakWidth { 0.0f };
        // The line-breaking rules the lines were broken by (GetLineBreakLanguageTag).
        const char* rules { nullptr };
        bool broken { false };
        bool fitted { false };
        float fitWidth { 0.0f };
        float fitHeight { 0.0f };
        bool fitWrap { false };
        const char* fitRules { nullptr };
        float fit { 1.0f };
        int32_t lineCount { 1 };
    };

    void DrawLabel(Canvas& canvas, size_t index, const RectF& area, const RectF& rect, uint32_t argb);
    // The label's lines for the width, broken again only when stale.
    const Array<TextLine>& BreakLabel(LabelLayout& layout, const Label& label, float width);
    // The layout kept for one of the button's labels, else null.
    LabelLayout* FindLabelLayout(const Label& label);
    void ResizeToNormalImage();
    uint8_t GetAlphaByte() const;

    std::unique_ptr<ToolTip> m_tooltip;
    bool m_fitLabels { false };
    RectF m_contentRect;
    RectF m_labelRect;
    bool m_checked { false };
    bool m_buttonLocked { false };
    bool m_silent { false };
    bool m_wrapWhenFitting { true };
    float m_alpha { 1.0f };
    std::unique_ptr<DynamicInterface> m_dynamicInterface;
    bool m_snapToEvenPixels { false };
    StateImages m_stateImages;
    Image m_icon;
    PointF m_iconAlign;
    PointF m_iconOffset;
    float m_iconScale { 1.0f };
    std::vector<Label> m_labels;
    int m_kind { 0 };
    float m_scale { 1.0f };
    PointF m_scalePivot;
    float m_imageStretchX { 1.0f };
    bool m_noDisabledImage { true };
    bool m_shine { false };
    bool m_pressedFlash { false };
    bool m_greyWhenDisabled { true };
    TokenPtr<CanvasEffect> m_hoverEffectToken;
    float m_pressScale { 0.95f };
    bool m_pressScaleEnabled { true };
    // One per label, in the same order.
    std::vector<LabelLayout> m_labelLayouts;
};

}
