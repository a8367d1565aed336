#pragma once

#include "engine/render/Canvas.h"
#include "engine/ui/Widget.h"
#include "engine/ui/WidgetManager.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace Kest::Testing {

using Journal = std::vector<std::string>;

inline std::string Num(float value)
{
    // Whole numbers print without a fraction so expected logs stay readable.
    if (value == std::floor(value))
        return std::to_string(static_cast<long long>(value));
    std::string text = std::to_string(value);
    while (!text.empty() && text.back() == '0')
        text.pop_back();
    return text;
}

inline std::string Pt(float x, float y)
{
    return Num(x) + "," + Num(y);
}

inline std::string Join(const Journal& journal)
{
    std::string text;
    for (const auto& line : journal) {
        if (!text.empty())
            text += "; ";
        text += line;
    }
    return text;
}

// A widget that writes every hook the tree and the manager call into a
// journal, named so that logs read like the scenario.
class RecordingWidget : public Widget {
public:
    RecordingWidget(Journal* journal, std::string name, RectF rect = {})
        : m_journal(journal)
        , m_name(std::move(name))
    {
        m_x = rect.x;
        m_y = rect.y;
        m_width = rect.width;
        m_height = rect.height;
    }

    const std::string& GetName() const { return m_name; }

    // Optional behaviour a scenario switches on.
    bool logUpdates { false };
    bool captureOnDown { false };
    std::function<void()> onUpdate;
    std::function<void()> onAttached;
    std::function<void()> onPointerDown;

    void OnUpdate(float dt) override
    {
        Widget::OnUpdate(dt);
        if (logUpdates)
            Log("update");
        if (onUpdate)
            onUpdate();
    }
    void OnDraw(Canvas& canvas) override
    {
        const CanvasTransform& t = canvas.GetTransform();
        Log("draw " + Pt(t.translationX, t.translationY));
    }
    void OnAttached() override
    {
        Log("attached");
        if (onAttached)
            onAttached();
    }
    void OnDetached() override { Log("detached"); }
    void OnFocusGained() override { Log("focus+"); }
    void OnFocusLost() override { Log("focus-"); }
    void OnChar(int code) override { Log("char " + std::to_string(code)); }
    void OnKeyDown(int key) override { Log("keydown " + std::to_string(key)); }
    void OnKeyUp(int key) override { Log("keyup " + std::to_string(key)); }
    void OnPointerEnter() override
    {
        Log("enter");
        Widget::OnPointerEnter();
    }
    void OnPointerLeave() override
    {
        Log("leave");
        Widget::OnPointerLeave();
    }
    void OnPointerMove(float x, float y) override { Log("move " + Pt(x, y)); }
    void OnPointerDown(float x, float y, int button) override
    {
        Log("down " + Pt(x, y) + " b" + std::to_string(button));
        if (captureOnDown)
            Capture();
        if (onPointerDown)
            onPointerDown();
        Widget::OnPointerDown(x, y, button);
    }
    void OnPointerUp(float x, float y, int button) override
    {
        Log("up " + Pt(x, y) + " b" + std::to_string(button));
        Widget::OnPointerUp(x, y, button);
    }
    void OnWheel(float delta) override { Log("wheel " + Num(delta)); }
    void OnTouchDown(int id, float x, float y) override { Log("tdown " + std::to_string(id) + " " + Pt(x, y)); }
    void OnTouchUp(int id, float x, float y) override { Log("tup " + std::to_string(id) + " " + Pt(x, y)); }
    void OnTouchMove(int id, float x, float y) override { Log("tmove " + std::to_string(id) + " " + Pt(x, y)); }
    void OnTouchCancel() override { Log("tcancel"); }
    void OnTouchValue(int id, float value) override { Log("tvalue " + std::to_string(id) + " " + Num(value)); }

private:
    void Log(const std::string& text)
    {
        if (m_journal)
            m_journal->push_back(m_name + "." + text);
    }

    Journal* m_journal { nullptr };
    std::string m_name;
};

}
