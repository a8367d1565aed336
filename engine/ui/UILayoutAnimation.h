#pragma once

#include "engine/core/Token.h"
#include "engine/text/StringT.h"
#include "engine/ui/WidgetListener.h"

#include <map>
#include <vector>

namespace Kest {

class UIAnimation;
class UILayout;
class UIWidget;

// One named animation of a layout: which of the layout's widgets plays which
// animation key. Each start binds the names anew (so widgets added or renamed
// since are found) and Apply then drives every bound widget. The animations
// belong to the game's UIAnimationsManager; the widgets to the layout.
class UILayoutAnimation : public WidgetListener {
public:
    // Widget name -> animation key.
    using Bindings = std::map<StringT<char>, StringT<char>>;

    UILayoutAnimation(UILayout* root, Bindings bindings);
    ~UILayoutAnimation() override;
    UILayoutAnimation(const UILayoutAnimation&) = delete;
    UILayoutAnimation& operator=(const UILayoutAnimation&) = delete;

    // Finds each named widget (the layout's own map first, then its panels)
    // and its animation, then shows every bound widget at time 0. Without a
    // game or an animations manager the previous binding stays.
    void Bind();
    // Every bound widget at the time in seconds; with loop the time wraps at
    // the duration (unless that is 0).
    void Apply(float time, bool loop);

    // The longest bound animation, as of the last Bind.
    float GetDuration() const { return m_duration; }
    const Bindings& GetBindings() const { return m_bindings; }
    int32_t GetBoundCount() const { return static_cast<int32_t>(m_bound.size()); }
    UILayout* GetRoot() const { return m_root; }

    // A widget that dies while bound is dropped at once.
    void OnWidgetDestroyed(Widget* widget) override;

private:
    struct Bound {
        UIWidget* widget { nullptr };
        const UIAnimation* animation { nullptr };
        TokenPtr<WidgetListener> subscription;
    };

    void ApplyBound(float time);

    UILayout* m_root { nullptr };
    Bindings m_bindings;
    float m_duration { 0.0f };
    std::vector<Bound> m_bound;
};

}
