#pragma once

#include "engine/ui/BaseScroller.h"

#include <memory>

namespace Kest {

class BaseScrollCorrector;
class ScrollController;

// The scrollers of the animated slot (eases in and out, 0.3 s) and of the
// settling slot (overshoots slightly at both ends, 0.3 s); each call makes a
// new one.
std::unique_ptr<BaseScroller> MakeInOutCubicScroller();
std::unique_ptr<BaseScroller> MakeInOutBackScroller();

// One of the four situations in which a ScrollController moves its content:
// a scroller (how the content travels to a target) paired with a corrector
// (how a target is brought into the allowed range), plus a one-shot
// notification that the scroller reached its target.
class ScrollSettings {
public:
    // The controller's slots; the scroll kind reported to listeners is the
    // slot number plus one.
    enum Slot : int { InstantSlot = 0, AnimatedSlot = 1, DragSlot = 2, SettleSlot = 3, SlotCount = 4 };

    // Slot -1 gives no settings; any other number gives settings made by the
    // two factories below (empty parts for numbers they do not know).
    static std::unique_ptr<ScrollSettings> Create(int slot);
    // Null for a slot number missing from the tables.
    static std::unique_ptr<BaseScroller> CreateScroller(int slot);
    static std::unique_ptr<BaseScrollCorrector> CreateScrollCorrector(int slot);

    ScrollSettings(std::unique_ptr<BaseScroller> scroller, std::unique_ptr<BaseScrollCorrector> corrector);
    // Fires a pending finished callback once (scroller and corrector still
    // alive), then deletes the corrector, then the scroller.
    ~ScrollSettings();
    ScrollSettings(const ScrollSettings&) = delete;
    ScrollSettings& operator=(const ScrollSettings&) = delete;

    // Sends the scroller to the target, corrected first when asked and a
    // corrector exists. Nothing without a scroller.
    void Start(float x, float y, bool correct);
    // The corrector's answer, or the point unchanged without a corrector.
    PointF Correct(float x, float y) const;
    void SetController(ScrollController* controller);
    void SetStepCallback(ScrollStepCallback callback);
    void SetFinishedCallback(ScrollFinishedCallback callback) { m_finishedCallback = std::move(callback); }
    void Update(float dt);

    BaseScroller* GetScroller() const { return m_scroller.get(); }
    BaseScrollCorrector* GetCorrector() const { return m_corrector.get(); }
    bool HasFinishedCallback() const { return static_cast<bool>(m_finishedCallback); }

    // The scroller reached its target (Create binds it to the scroller). The
    // callback is taken out before it is called: it fires at most once per
    // start, and the callee may bind a new one.
    void OnScrollerFinished();

private:

    ScrollFinishedCallback m_finishedCallback;
    std::unique_ptr<BaseScroller> m_scroller;
    std::unique_ptr<BaseScrollCorrector> m_corrector;
};

}
