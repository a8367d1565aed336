#pragma once

#include "engine/core/Token.h"
#include "engine/text/StringT.h"
#include "engine/ui/WidgetListener.h"

#include <cstdint>
#include <unordered_map>

namespace Kest {

// How one child is pinned to its container's edges: margins and edge flags.
struct WidgetAlignment {
    enum Flag : int32_t {
        Top = 0x01,
        Right = 0x02,
        Bottom = 0x04,
        Left = 0x08,
        StretchHorizontally = 0x10,
        StretchVertically = 0x20,
        CenterHorizontally = 0x40,
        CenterVertically = 0x80,
    };

    int32_t top { 0 };
    int32_t right { 0 };
    int32_t bottom { 0 };
    int32_t left { 0 };
    int32_t flags { 0 };

    bool operator==(const WidgetAlignment&) const = default;
};

// The alignment records of one container's children. Entries are placed at
// once when added and again only when the owner asks (size change, attach);
// a destroyed widget's entry disappears by itself.
class WidgetAlignmentController : public WidgetListener {
public:
    WidgetAlignmentController() = default;
    ~WidgetAlignmentController() override;
    WidgetAlignmentController(const WidgetAlignmentController&) = delete;
    WidgetAlignmentController& operator=(const WidgetAlignmentController&) = delete;

    // The first record of a widget stays; a later Add changes nothing.
    void Add(Widget* widget, const WidgetAlignment& alignment);
    void Remove(Widget* widget);
    int32_t GetFlags(const Widget* widget) const;
    // The widget's record, or a shared all-zero one.
    const WidgetAlignment& GetAlignment(const Widget* widget) const;
    void AlignWidget(Widget* widget);
    void AlignAll();
    bool Contains(const Widget* widget) const { return m_entries.count(const_cast<Widget*>(widget)) != 0; }
    size_t GetCount() const { return m_entries.size(); }
    void Clear() { m_entries.clear(); }

    // Places one widget in its parent by the record.
    static void Align(Widget* widget, const WidgetAlignment& alignment);

    void OnWidgetDestroyed(Widget* widget) override { Remove(widget); }

private:
    struct Entry {
        WidgetAlignment alignment;
        TokenPtr<WidgetListener> subscription;
    };

    std::unordered_map<Widget*, Entry> m_entries;
};

// Words split at commas and spaces: "Left", "Right", "Center", "Stretch" for
// the horizontal text, "Top", "Bottom", "Center", "Stretch" for the vertical.
int32_t ParseAlignmentFlags(const StringT<char>& horizontal, const StringT<char>& vertical);
// "left top right bottom"; fewer than four numbers give all zeros.
WidgetAlignment ParseMargins(const StringT<char>& text);

}
