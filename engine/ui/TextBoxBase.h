#pragma once

#include "engine/ui/StaticText.h"

#include <cstdint>

namespace Kest {

class TextBoxListener;

// A one-line editable text field: a blinking caret, a character limit and a
// pixel limit, the editing keys, and a listener that can veto input and hears
// of every change. Focused, on a touch-mode manager, it brings up the system's
// on-screen keyboard. It draws its text directly, not from the laid-out lines,
// so an edit shows at once.
class TextBoxBase : public StaticText {
public:
    // Key codes the box reacts to (virtual-key codes).
    static constexpr int KeyBackspace = 8;
    static constexpr int KeyEnter = 13;
    static constexpr int KeyEnd = 35;
    static constexpr int KeyHome = 36;
    static constexpr int KeyLeft = 37;
    static constexpr int KeyRight = 39;
    static constexpr int KeyDelete = 46;

    // The listener is not owned and may be null.
    TextBoxBase(int id, TextBoxListener* listener);
    ~TextBoxBase() override;

    void OnUpdate(float dt) override;
    void OnDraw(Canvas& canvas) override;
    void OnFocusGained() override;
    void OnFocusLost() override;
    void OnChar(int code) override;
    void OnKeyDown(int key) override;
    // Button 1 on an unlocked box takes the focus; the release is not passed
    // on to the parent.
    void OnPointerUp(float x, float y, int button) override;
    // The listener may keep the old text (OnSetText); otherwise the caret
    // stays inside the new text and the listener hears OnTextChanged.
    void SetText(const StringT<char16_t>& text) override;

    virtual void DrawText(Canvas& canvas);
    virtual void DrawCaret(Canvas& canvas, int x, int y);

    int GetId() const { return m_id; }
    TextBoxListener* GetListener() const { return m_listener; }
    void SetListener(TextBoxListener* listener) { m_listener = listener; }
    // The box keeps at most maxLength characters; below 1: no limit.
    int GetMaxLength() const { return m_maxLength; }
    void SetMaxLength(int maxLength) { m_maxLength = maxLength; }
    // A character is refused when its advance plus the text's width would
    // exceed this many pixels; below 1: no limit.
    int GetMaxWidth() const { return m_maxWidth; }
    void SetMaxWidth(int maxWidth) { m_maxWidth = maxWidth; }
    int GetCaretIndex() const { return m_caretIndex; }
    // Clamped to the text.
    void SetCaretIndex(int index);
    const StringT<char16_t>& GetCaretText() const { return m_caretText; }
    void SetCaretText(const StringT<char16_t>& text) { m_caretText = text; }
    float GetBlinkTime() const { return m_blinkTime; }
    // The caret shows in the first half of each blink second.
    bool IsCaretShown() const { return m_blinkTime < 0.5f; }
    // Where the text was last drawn and how it measured then.
    int GetTextX() const { return m_textX; }
    int GetTextY() const { return m_textY; }
    int GetDrawnTextWidth() const { return m_textWidth; }
    int GetLineHeight() const { return m_lineHeight; }

    // Removes count characters from start, both clamped to the text.
    static void EraseText(StringT<char16_t>& text, int start, int count);
    // Nothing for a position outside 0..size, an empty insertion or a result
    // longer than a string can hold.
    static void InsertText(StringT<char16_t>& text, int position, const StringT<char16_t>& insertion);

protected:
    void RestartBlink() { m_blinkTime = 0.0f; }
    void NotifyTextChanged();
    // The x of the caret for the current text, starting at the drawn text's x.
    int MeasureCaretX() const;

private:
    int m_id { 0 };
    TextBoxListener* m_listener { nullptr };
    StringT<char16_t> m_caretText { u"|" };
    int m_maxLength { 0 };
    int m_maxWidth { 0 };
    int m_textX { 0 };
    int m_textY { 0 };
    int m_textWidth { 0 };
    int m_lineHeight { 0 };
    int m_caretIndex { 0 };
    float m_blinkTime { 0.0f };
};

}
