#pragma once

#include "engine/core/AutoListenerList.h"
#include "engine/text/StringT.h"
#include "engine/ui/Widget.h"

#include <cstdint>

namespace Kest {

class ButtonListener;
class JsonArrayCollection;

// The base of every widget built from a layout description: a name to be
// found by, a base colour with a blend mode, an own alpha combined with the
// alpha inherited from the parent and an optional shared multiplier, a
// rotation about the centre that drawing and hit mapping both follow, the
// scale and offset that animations drive, an optional hit mask and a hover
// highlight.
class UIWidget : public Widget {
    KEST_METAINFO(UIWidget, Widget)
public:
    enum BlendMode : int32_t { BlendNormal = 1, BlendAdditive = 2, BlendMultiply = 3 };

    UIWidget();
    ~UIWidget() override;

    // A UIWidget child inherits this widget's alpha and alpha multiplier.
    void AddChild(Widget* child) override;
    void Draw(Canvas& canvas) override;
    // The debug frame while widget debug drawing is on.
    void OnDraw(Canvas& canvas) override;
    // With a hit mask, the point must also hit the mask.
    bool HitTest(float x, float y) override;
    PointF LocalToParent(float x, float y) const override;
    PointF ParentToLocal(float x, float y) const override;
    void OnPointerEnter() override;
    void OnPointerLeave() override;

    virtual void SetHitMask(UIWidget* mask) { m_hitMask = mask; }
    // Passed down the whole UIWidget subtree; the float is not owned.
    virtual void SetAlphaMultiplierSource(const float* source);
    // The layout element's "customProperty" array; each class reads its own names.
    virtual void ApplyCustomProperties(const JsonArrayCollection& properties) {}
    virtual void BindScriptWidget(ButtonListener* listener) {}
    virtual bool IsHighlightOnHover() const { return m_highlightOnHover; }
    // Gives every UIWidget child this inherited alpha (clamped), recursively.
    virtual void PropagateAlpha(float alpha);

    // The widget's metainfo, then its name as the identifier.
    void WriteMetainfo(MetainfoSink& sink) const override;

    const StringT<char>& GetName() const { return m_name; }
    void SetName(const StringT<char>& name) { m_name = name; }
    void SetBlendMode(int32_t mode) { m_blendMode = mode; }
    int32_t GetBlendMode() const { return m_blendMode; }
    void SetBaseColor(uint32_t color) { m_baseColor = color; }
    uint32_t GetBaseColor() const { return m_baseColor; }
    void SetHighlightOnHover(bool highlight) { m_highlightOnHover = highlight; }
    bool GetHighlightOnHoverSetting() const { return m_highlightOnHover; }
    void SetRotation(float degrees) { m_rotation = degrees; }
    float GetRotation() const { return m_rotation; }
    void SetScale(float sx, float sy) { m_scale = { sx, sy }; }
    PointF GetScale() const { return m_scale; }
    void SetOffset(float dx, float dy) { m_offset = { dx, dy }; }
    PointF GetOffset() const { return m_offset; }
    // Clamped to 0..1, then pushed to the children.
    void SetAlpha(float alpha);
    void SetInheritedAlpha(float alpha);
    float GetAlpha() const { return m_alpha; }
    float GetInheritedAlpha() const { return m_inheritedAlpha; }
    const float* GetAlphaMultiplierSource() const { return m_alphaMultiplierSource; }
    // Own alpha x inherited alpha x the shared multiplier (1 without one).
    float GetEffectiveAlpha() const;
    UIWidget* GetHitMask() const { return m_hitMask; }
    uint32_t GetDebugColor() const { return m_debugColor; }
    bool HasHoverHighlight() const { return m_hoverHighlight != nullptr; }

    // Rotation of a point about the widget's centre (degrees; zero leaves it).
    PointF RotateAboutCenter(float x, float y, float degrees) const;

protected:
    // The rectangle test of a widget without a mask, in its own coordinates.
    bool HitTestRect(float x, float y) const;

private:
    StringT<char> m_name;
    uint32_t m_baseColor { 0xFFFFFFFFu };
    UIWidget* m_hitMask { nullptr };
    int32_t m_blendMode { BlendNormal };
    PointF m_offset { 0.0f, 0.0f };
    PointF m_scale { 1.0f, 1.0f };
    const float* m_alphaMultiplierSource { nullptr };
    float m_inheritedAlpha { 1.0f };
    float m_alpha { 1.0f };
    uint32_t m_debugColor { 0xFF000000u };
    float m_rotation { 0.0f };
    bool m_highlightOnHover { false };
    TokenPtr<CanvasEffect> m_hoverHighlight;
};

// Null-safe kind test of the layout family.
template<class T>
bool IsKindOf(const Object* object)
{
    return object && object->IsKindOf(T::StaticMetainfo());
}

// The drawing colour of widget content: the ARGB base colour with its alpha
// byte scaled by the effective alpha once.
uint32_t FadeColor(uint32_t argb, float alpha);

}
