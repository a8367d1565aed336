#pragma once

#include <cstdint>

namespace Kest {

class UITallyWidgetBase;

// The handle a requester keeps for a tally the level's tallies manager shows
// for it. So far only what the tally entries use: the destruction listener,
// the displaced flag and the widget's orientation.
class Tally {
public:
    class Listener {
    public:
        virtual ~Listener() = default;
        virtual void OnTallyDestroyed(Tally* tally) = 0;
    };

    explicit Tally(UITallyWidgetBase* widget = nullptr, Listener* listener = nullptr)
        : m_widget(widget), m_listener(listener) { }
    // Tells the listener, so the manager can let go of the entry.
    ~Tally();
    Tally(const Tally&) = delete;
    Tally& operator=(const Tally&) = delete;

    void SetListener(Listener* listener) { m_listener = listener; }
    Listener* GetListener() const { return m_listener; }
    void SetDisplaced(bool displaced) { m_displaced = displaced; }
    bool IsDisplaced() const { return m_displaced; }
    // The widget's orientation; 4 (none) without a widget.
    int32_t GetOrientation() const;
    void SetOrientation(int32_t orientation);
    void SetWidget(UITallyWidgetBase* widget) { m_widget = widget; }
    UITallyWidgetBase* GetWidget() const { return m_widget; }

private:
    UITallyWidgetBase* m_widget { nullptr };
    Listener* m_listener { nullptr };
    bool m_displaced { false };
};

}
