#pragma once

namespace Kest {

class ChainScrollBar;

// Told when the user presses, drags or releases a chain scroll bar; the
// listener reads the bar's fraction and scrolls its content.
class ChainScrollBarListener {
public:
    virtual void OnScrollBarPressed(ChainScrollBar* bar) {}
    virtual void OnScrollBarMoved(ChainScrollBar* bar) {}
    virtual void OnScrollBarReleased(ChainScrollBar* bar) {}
    virtual ~ChainScrollBarListener() = default;
};

}
