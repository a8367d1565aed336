#pragma once

#include "engine/text/Encoding.h"
#include "engine/ui/ScreenTextInput.h"
#include "engine/ui/ScreenTextInputListener.h"
#include "engine/ui/UIServices.h"

#include <algorithm>
#include <string>
#include <vector>

namespace Kest::Testing {

// The system's soft keyboard as the UI services reach it: whether it is up
// and which layout the next one takes. Installed while the object lives.
class SoftKeyboardRecorder {
public:
    SoftKeyboardRecorder()
    {
        UIServices& services = UIServices::Get();
        services.showSoftKeyboard = [this] {
            shown = true;
            shownNumeric = numeric;
        };
        services.hideSoftKeyboard = [this] { shown = false; };
        services.setSoftKeyboardNumeric = [this](bool value) { numeric = value; };
    }
    ~SoftKeyboardRecorder()
    {
        UIServices& services = UIServices::Get();
        services.showSoftKeyboard = nullptr;
        services.hideSoftKeyboard = nullptr;
        services.setSoftKeyboardNumeric = nullptr;
    }
    SoftKeyboardRecorder(const SoftKeyboardRecorder&) = delete;
    SoftKeyboardRecorder& operator=(const SoftKeyboardRecorder&) = delete;

    bool Shown() const { return shown; }

    bool shown { false };
    bool numeric { false };
    // The layout of the keyboard when it was last shown.
    bool shownNumeric { false };
};

// The application's on-screen text input, installed while the object lives.
// It keeps what the widgets send it and plays the player's side: proposals
// (Propose) that listeners may reject, and Enter.
class ScreenTextInputDouble : public ScreenTextInput {
public:
    ScreenTextInputDouble()
    {
        UIServices::Get().screenTextInput = [this]() -> ScreenTextInput* { return this; };
    }
    ~ScreenTextInputDouble() override { UIServices::Get().screenTextInput = nullptr; }
    ScreenTextInputDouble(const ScreenTextInputDouble&) = delete;
    ScreenTextInputDouble& operator=(const ScreenTextInputDouble&) = delete;

    bool IsAvailable() const override { return available; }
    bool IsShown() const override { return available && shown; }
    void Show(const ShowRequest& request) override
    {
        if (!available)
            return;
        client = request.client;
        if (shown)
            return;
        numeric = request.numeric;
        shown = true;
        SetText(WideToUtf8(request.text.c_str(), request.text.Size()));
    }
    void Hide() override
    {
        if (!available)
            return;
        shown = false;
        client = nullptr;
    }
    void SetText(const StringT<char>& utf8) override
    {
        if (available)
            text = utf8.c_str();
    }
    void SetSelection(int32_t start, int32_t end) override
    {
        if (!available)
            return;
        selectionStart = start;
        selectionEnd = end;
    }
    void AddListener(ScreenTextInputListener* listener) override
    {
        if (listener && !HasListener(listener))
            listeners.push_back(listener);
    }
    void RemoveListener(ScreenTextInputListener* listener) override { std::erase(listeners, listener); }

    bool HasListener(const ScreenTextInputListener* listener) const
    {
        return std::find(listeners.begin(), listeners.end(), listener) != listeners.end();
    }
    // The player's input now reads proposal; a rejected one shows the kept text again.
    void Propose(const std::string& proposal)
    {
        const StringT<char> utf8(proposal.c_str());
        bool reject = false;
        for (ScreenTextInputListener* listener : std::vector(listeners))
            listener->OnTextChanging(utf8, reject);
        if (reject)
            return;
        text = proposal;
        for (ScreenTextInputListener* listener : std::vector(listeners))
            listener->OnTextChanged(utf8);
    }
    // Enter on the input: it hides itself and tells the listeners.
    void PressEnter()
    {
        shown = false;
        for (ScreenTextInputListener* listener : std::vector(listeners))
            listener->OnInputFinished(0);
    }

    bool available { true };
    bool shown { false };
    bool numeric { false };
    Widget* client { nullptr };
    std::string text;
    int32_t selectionStart { 0 };
    int32_t selectionEnd { 0 };
    std::vector<ScreenTextInputListener*> listeners;
};

}
