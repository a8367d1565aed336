#pragma once

#include "engine/ui/UIPanel.h"

namespace Kest {

// A panel that arranges its children as a flow of rows: left to right with a
// horizontal spacing, wrapping when the next child would pass the right edge,
// rows stacked with a vertical spacing, the whole block aligned inside the
// aligner. Arranging is deferred to the next update (or RealignNow), so many
// changes in one frame cost one arrangement.
class UIAligner : public UIPanel {
    KEST_METAINFO(UIAligner, UIPanel)
public:
    enum HorizontalAlignment : int32_t { AlignLeft = 0, AlignRight = 1, AlignCenterH = 2 };
    enum VerticalAlignment : int32_t { AlignTop = 0, AlignBottom = 1, AlignCenterV = 2 };

    // What the layout loader reads from an aligner element.
    struct Settings {
        bool ignoreInvisible { false };
        bool inRow { false };
        float spacingX { 0.0f };
        float spacingY { 0.0f };
        int32_t contentHorizontalAlignment { AlignLeft };
        int32_t contentVerticalAlignment { AlignTop };
        StringT<char> defaultSlotLayout;
    };

    UIAligner() = default;
    ~UIAligner() override;

    // A child already in the aligner is not added again.
    void AddChild(Widget* child) override;
    void AddChild(Widget* child, const WidgetAlignment& alignment) override;
    void RemoveChild(Widget* child) override;
    void RemoveAllChildren(bool deleteChildren, bool recursive) override;
    void BringToFront(Widget* child) override;
    void SendToBack(Widget* child) override;
    void InsertBelow(Widget* child, Widget* reference) override;
    void InsertAbove(Widget* child, Widget* reference) override;
    void OnUpdate(float dt) override;
    void SetSize(float width, float height) override;
    void OnAttached() override;
    void OnAlignedChildAdded(Widget* child, const WidgetAlignment& alignment) override { m_dirty = true; }
    void OnNamedChildAdded(Widget* child) override { m_dirty = true; }
    void OnNamedChildRemoved(Widget* child) override { m_dirty = true; }
    void OnWidgetDestroyed(Widget* widget) override;

    // Runs the arrangement when one is due.
    void Arrange();
    void RealignNow();
    void ApplySettings(Settings settings);
    Settings GetSettings() const;
    PointF GetContentSize() const { return { m_contentWidth, m_contentHeight }; }
    void SetContentAlignment(int32_t horizontal, int32_t vertical);
    void SetInRow(bool inRow);
    // Leaves the text untouched when no slot layout is set.
    void GetDefaultSlotLayout(StringT<char>& out) const;
    void DeleteAllChildren();
    bool IsDirty() const { return m_dirty; }

private:
    bool HasChild(const Widget* child) const;

    bool m_ignoreInvisible { false };
    bool m_inRow { false };
    float m_spacingX { 0.0f };
    float m_spacingY { 0.0f };
    int32_t m_contentHorizontalAlignment { AlignLeft };
    int32_t m_contentVerticalAlignment { AlignTop };
    StringT<char> m_defaultSlotLayout;
    float m_contentWidth { 0.0f };
    float m_contentHeight { 0.0f };
    bool m_dirty { false };
};

}
