#pragma once

#include "engine/resources/Image.h"
#include "engine/ui/TextBoxBase.h"

namespace Kest {

// The game's classic text field: 20 characters at most (19 kept), 320 pixels
// of text in a 324 x 32 box, an image for the caret, and Ctrl+A to select the
// whole text so that the next character replaces it and Backspace or Delete
// clears it.
class TextBox : public TextBoxBase {
public:
    static constexpr int KeyControl = 17;
    static constexpr int KeyA = 65;
    static constexpr const char* CaretImagePath = "Images/Interface/TextBox/Caret";

    TextBox(int id, TextBoxListener* listener);
    ~TextBox() override;

    void OnChar(int code) override;
    void OnKeyDown(int key) override;
    void OnKeyUp(int key) override;
    // Both drop the selection and forget a held Control key, whose release
    // may go to another widget.
    void OnFocusGained() override;
    void OnFocusLost() override;
    // Marks a selected text.
    void DrawText(Canvas& canvas) override;
    void DrawCaret(Canvas& canvas, int x, int y) override;

    // Selects the whole text; nothing to select in an empty one.
    void SelectAll();
    void ClearSelection() { m_allSelected = false; }
    bool IsAllSelected() const { return m_allSelected; }
    bool IsControlDown() const { return m_controlDown; }

private:
    // Empties the text for a replacing or clearing edit.
    void RemoveSelectedText();

    bool m_allSelected { false };
    bool m_controlDown { false };
    // Looked up on first draw.
    Image m_caretImage;
    bool m_caretImageLoaded { false };
};

}
