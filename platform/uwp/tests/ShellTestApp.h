#pragma once

// A game application for the shell's tests: it records the calls the shell
// makes into one journal, so a test checks what happened and in which order.

#include "engine/app/GameAppBase.h"
#include "engine/core/InputListener.h"

#include <string>
#include <vector>

namespace Kest::Testing {

class ShellTestApp : public GameAppBase {
public:
    std::vector<std::string> journal;
    // When set, the update with this number (from 1) asks to exit.
    int exitAtUpdate { 0 };
    int updates { 0 };
    float lastDt { -1.0f };

    void Update(float dt) override
    {
        ++updates;
        lastDt = dt;
        journal.push_back("update");
        if (exitAtUpdate > 0 && updates >= exitAtUpdate)
            RequestExit(0);
    }
    void Draw() override { journal.push_back("draw"); }
    void OnFrameDrawn() override { journal.push_back("drawn"); }
    void Initialize() override
    {
        GameAppBase::Initialize();
        journal.push_back("initialize");
    }
    void OnActivated() override { journal.push_back("foreground"); }
    void OnDeactivated() override { journal.push_back("background"); }
    void OnFocusGained() override { journal.push_back("activate"); }
    void OnFocusLost() override { journal.push_back("deactivate"); }
};

// Records the input the application hands to its listeners.
class InputJournal : public InputListener {
public:
    std::vector<std::string> lines;

    void OnChar(int code) override { Add("char", code); }
    void OnKeyDown(int key) override { Add("keydown", key); }
    void OnKeyUp(int key) override { Add("keyup", key); }
    void OnMouseMove(int x, int y) override { Add("move", x, y); }
    void OnMouseDown(int x, int y, int button) override { Add("down", x, y, button); }
    void OnMouseUp(int x, int y, int button) override { Add("up", x, y, button); }
    void OnMouseWheel(int notches) override { Add("wheel", notches); }
    void OnMouseEnter() override { lines.push_back("enter"); }
    void OnMouseLeave() override { lines.push_back("leave"); }
    void OnTouchBegin(int index, int x, int y) override { Add("touchbegin", index, x, y); }
    void OnTouchMove(int index, int x, int y) override { Add("touchmove", index, x, y); }
    void OnTouchEnd(int index, int x, int y) override { Add("touchend", index, x, y); }

private:
    template<class... Values>
    void Add(const char* name, Values... values)
    {
        std::string line = name;
        ((line += " " + std::to_string(values)), ...);
        lines.push_back(line);
    }
};

}
