#pragma once

#include "engine/ui/ScreenTextInputListener.h"
#include "engine/ui/UIWidget.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Kest {

class Font;
class JsonObjectCollection;
class ScreenTextInput;
class UILayoutLoader;

// The editable text field of the layout family. It keeps its own UTF-16
// text broken into lines with every glyph laid out, draws the text, a
// blinking caret and a placeholder, and edits the text from characters and
// keys routed to the focused widget, from presses that place the caret and
// from the platform's on-screen input. Every edit is checked against a
// length limit, a line limit, the font's glyphs and an optional character
// rule before it is accepted; a refused edit is dropped silently.
class UITextEdit : public UIWidget, public ScreenTextInputListener {
    KEST_METAINFO(UITextEdit, UIWidget)
public:
    enum State : int32_t { Idle = 0, Editing = 1 };

    struct Line {
        float width { 0.0f };
        int32_t first { 0 }; // index of the line's first unit in the text
        int32_t count { 0 };
    };
    struct GlyphBox {
        float x { 0.0f };
        float y { 0.0f };
        float advance { 0.0f };
        float height { 0.0f };
    };
    struct GlyphLine {
        float x { 0.0f };
        float y { 0.0f };
        float width { 0.0f };
        float height { 0.0f };
        std::vector<GlyphBox> glyphs;
    };

    UITextEdit();
    ~UITextEdit() override;

    // The layout element's own keys: alignment flags (as the loader reads
    // "hAlign"/"vAlign"), "Font" (the font, and its style part as the text
    // style) and "MaxChars".
    static void ApplyLayoutKeys(UITextEdit& edit, const JsonObjectCollection& element, UILayoutLoader& loader,
                                int32_t textAlignment);

    void Draw(Canvas& canvas) override;
    void OnUpdate(float dt) override;
    void OnDraw(Canvas& canvas) override;
    // Only the widget's size: the text is broken again at its next change.
    void SetSize(float width, float height) override;
    void OnFocusGained() override;
    void OnFocusLost() override;
    void OnChar(int code) override;
    void OnKeyDown(int key) override;
    void OnKeyUp(int key) override {}
    void OnPointerDown(float x, float y, int button) override;
    void OnPointerUp(float x, float y, int button) override;
    void ApplyCustomProperties(const JsonArrayCollection& properties) override;
    void WriteMetainfo(MetainfoSink& sink) const override;

    // The on-screen input (ignored unless focused).
    void OnTextChanging(const StringT<char>& text, bool& reject) override;
    void OnTextChanged(const StringT<char>& text) override;
    void OnSelectionChanged(int32_t start, int32_t end) override;
    void OnInputFinished(int32_t value) override;

    // Game code: lays the text out at once and puts the caret at its end;
    // onTextChanged is not called.
    void SetText(const StringT<char16_t>& text);
    void SetCaretIndex(int32_t index);
    void SetTextAlignment(int32_t flags) { m_textAlignment = flags; }
    void SetFont(std::shared_ptr<Font> font) { m_font = std::move(font); }
    void SetTextStyle(const StringT<char16_t>& style) { m_textStyle = style; }
    void SetMaxLength(int32_t maxLength) { m_maxLength = maxLength; }
    void SetOnTextChanged(std::function<void(UITextEdit&)> handler) { onTextChanged = std::move(handler); }
    void SetOnEditingFinished(std::function<void(UITextEdit&)> handler) { onEditingFinished = std::move(handler); }
    void SetOnEditingEnded(std::function<void()> handler) { onEditingEnded = std::move(handler); }

    void StartEditing();
    void EndEditing();
    // Enter or the on-screen input's end: gives up the focus, ends editing,
    // tells onEditingFinished.
    void FinishEditing();

    const StringT<char16_t>& GetText() const { return m_text; }
    int32_t GetCaretIndex() const { return m_caretIndex; }
    int32_t GetCaretLine() const { return m_caretLine; }
    int32_t GetCaretColumn() const { return m_caretColumn; }
    PointF GetCaretPosition() const { return { m_caretX, m_caretY }; }
    bool IsCaretBlinking() const { return m_caretBlinking; }
    bool IsCaretHidden() const { return m_caretHidden; }
    State GetState() const { return m_state; }
    const std::vector<Line>& GetLines() const { return m_lines; }
    const std::vector<GlyphLine>& GetGlyphLines() const { return m_glyphLines; }
    const std::shared_ptr<Font>& GetFont() const { return m_font; }
    int32_t GetTextAlignment() const { return m_textAlignment; }
    const StringT<char16_t>& GetTextStyle() const { return m_textStyle; }
    int32_t GetMaxLength() const { return m_maxLength; }
    int32_t GetMaxLines() const { return m_maxLines; }
    float GetLeading() const { return m_leading; }
    float GetTextScale() const { return m_scale; }
    PointF GetScaleFactor() const { return { m_scaleFactorX, m_scaleFactorY }; }
    bool GetScaleWidth() const { return m_scaleWidth; }
    bool GetScaleHeight() const { return m_scaleHeight; }
    bool GetWrapText() const { return m_wrapText; }
    bool GetConvertToUppercase() const { return m_convertToUppercaseChars; }
    const StringT<char>& GetKeyboardKind() const { return m_keyboard; }
    const StringT<char>& GetCharsRule() const { return m_charsRule; }
    const StringT<char16_t>& GetCharsDictionary() const { return m_charsDictionary; }
    const StringT<char>& GetPlaceholderId() const { return m_placeholderId; }
    const StringT<char16_t>& GetPlaceholderText() const { return m_placeholderText; }
    const StringT<char16_t>& GetPlaceholderStyle() const { return m_placeholderStyle; }
    float GetScrollOffset() const { return m_scrollOffset; }
    bool IsLayoutDirty() const { return m_layoutDirty; }
    // The placeholder is shown now (empty text, not focused, drawable).
    bool ShowsPlaceholder() const;

    // The caret's (line, column) for a point in widget coordinates.
    std::pair<int32_t, int32_t> HitTestCaret(float x, float y) const;
    // The text index of a (line, column) of the glyph lines.
    int32_t CaretIndexOf(int32_t line, int32_t column) const;
    // The (line, column) of a text index.
    std::pair<int32_t, int32_t> CaretPositionOf(int32_t index) const;

    std::function<void(UITextEdit&, int)> onKeyDown;
    // Sees each typed character first; setting handled swallows it.
    std::function<void(UITextEdit&, char16_t, bool& handled)> onCharInput;
    // After each proposal of the on-screen input, accepted or not.
    std::function<void(UITextEdit&, const StringT<char16_t>&, bool& reject)> onTextChanging;
    std::function<void(UITextEdit&)> onTextChanged;
    std::function<void(UITextEdit&)> onEditingFinished;
    std::function<void()> onEditingStarted;
    std::function<void()> onEditingEnded;

private:
    std::vector<Line> BreakText(const StringT<char16_t>& text) const;
    // Takes the lines of the current text and places the caret on them.
    void SetLines(std::vector<Line> lines);
    void RebreakText();
    void LayoutGlyphs();
    void UpdateCaret();
    void MoveCaretLeft();
    void MoveCaretRight();
    void MoveCaretToLine(int32_t target);
    void MoveCaretToEnd();
    void MoveCaretHome();
    void RemoveAt(int32_t index);
    void AssignText(const StringT<char16_t>& text);
    void ResetBlink();
    void ShowKeyboard();
    void SendTextToInput();
    void SendSelectionToInput(int32_t start, int32_t end);
    int32_t ColumnAt(const GlyphLine& line, float top, float height, float x, float y) const;
    // The edit's font, else the engine's default font.
    Font* UsedFont() const;
    // The font of the same family and size in a style (kept alive by holder);
    // the used font itself when its family has none.
    Font* StyledFont(const StringT<char16_t>& style, std::shared_ptr<Font>& holder) const;
    void DrawDebugOverlay(Canvas& canvas);

    std::shared_ptr<Font> m_font;
    int32_t m_textAlignment { 0 };
    float m_leading { 0.0f };
    StringT<char16_t> m_textStyle;
    StringT<char16_t> m_text;
    std::vector<Line> m_lines;
    std::vector<GlyphLine> m_glyphLines;
    bool m_layoutDirty { false };
    int32_t m_maxLength { 0 };
    StringT<char> m_keyboard;
    StringT<char> m_charsRule;
    StringT<char16_t> m_charsDictionary;
    bool m_convertToUppercaseChars { false };
    int32_t m_caretIndex { 0 };
    int32_t m_caretColumn { 0 };
    int32_t m_caretLine { 0 };
    float m_caretX { 0.0f };
    float m_caretY { 0.0f };
    bool m_caretBlinking { false };
    bool m_caretHidden { true };
    float m_blinkTime { 0.0f };
    bool m_caretDirty { true };
    bool m_wrapText { true };
    StringT<char> m_placeholderId;
    StringT<char16_t> m_placeholderText;
    StringT<char16_t> m_placeholderStyle;
    float m_scale { 1.0f };
    float m_scaleFactorX { 0.5f };
    float m_scaleFactorY { 0.5f };
    bool m_scaleWidth { true };
    bool m_scaleHeight { false };
    int32_t m_maxLines { 1 };
    float m_scrollOffset { 0.0f };
    ScreenTextInput* m_input { nullptr };
    State m_state { Idle };
};

}
