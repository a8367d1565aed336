#pragma once

#include "engine/core/AutoListenerList.h"
#include "engine/core/Geometry.h"
#include "engine/core/InputListener.h"
#include "engine/ui/WidgetManagerHost.h"

namespace Kest::Testing {

// Stands in for the application a widget manager lives in: an input fan-out
// the test drives, and the margins, scale, cursor and pixel width the test
// sets.
class TestWidgetHost : public WidgetManagerHost {
public:
    TokenPtr<InputListener> AddInputListener(InputListener* listener) override
    {
        return m_inputListeners.AddListener(listener);
    }
    int GetLeftMargin() const override { return leftMargin; }
    int GetTopMargin() const override { return topMargin; }
    float GetScaleX() const override { return scaleX; }
    float GetScaleY() const override { return scaleY; }
    Widget* GetCursorWidget() const override { return cursorWidget; }
    const RectF& GetCursorSourceRect() const override { return cursorSourceRect; }
    const PointI& GetCursorHotSpot() const override { return cursorHotSpot; }
    int GetPixelWidth() const override { return pixelWidth; }

    void DispatchTouchBegin(int touchIndex, int x, int y)
    {
        m_inputListeners.Notify([=](InputListener& listener) { listener.OnTouchBegin(touchIndex, x, y); });
    }
    void DispatchTouchEnd(int touchIndex, int x, int y)
    {
        m_inputListeners.Notify([=](InputListener& listener) { listener.OnTouchEnd(touchIndex, x, y); });
    }

    int leftMargin { 0 };
    int topMargin { 0 };
    float scaleX { 1.0f };
    float scaleY { 1.0f };
    Widget* cursorWidget { nullptr };
    RectF cursorSourceRect;
    PointI cursorHotSpot;
    int pixelWidth { 800 };

private:
    AutoListenerList<InputListener> m_inputListeners;
};

}
