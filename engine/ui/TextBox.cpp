#include "engine/ui/TextBox.h"

#include "engine/render/Canvas.h"
#include "engine/ui/UIWidgetImage.h"
#include "engine/resources/TextureAtlas.h"

namespace Kest {

namespace {

// The Control keys of keyboards that report left and right apart.
constexpr int KeyLeftControl = 162;
constexpr int KeyRightControl = 163;

constexpr uint32_t kSelectionColor = 0x603399FFu;

bool IsControlKey(int key)
{
    return key == TextBox::KeyControl || key == KeyLeftControl || key == KeyRightControl;
}

}

TextBox::TextBox(int id, TextBoxListener* listener)
    : TextBoxBase(id, listener)
{
    SetMaxLength(20);
    SetMaxWidth(320);
    SetSize(324.0f, 32.0f);
}

TextBox::~TextBox() = default;

void TextBox::SelectAll()
{
    m_allSelected = !GetText().IsEmpty();
}

void TextBox::RemoveSelectedText()
{
    m_allSelected = false;
    SetText(StringT<char16_t>());
}

void TextBox::OnChar(int code)
{
    // Control characters (such as the one some platforms send for Ctrl+A
    // itself) never replace a selection.
    if (m_allSelected && code >= 32)
        RemoveSelectedText();
    TextBoxBase::OnChar(code);
}

void TextBox::OnKeyDown(int key)
{
    if (IsControlKey(key)) {
        m_controlDown = true;
    } else if (key == KeyA && m_controlDown) {
        SelectAll();
    } else if (m_allSelected) {
        switch (key) {
        case KeyBackspace:
        case KeyDelete:
            RemoveSelectedText();
            break;
        case KeyEnd:
        case KeyHome:
        case KeyLeft:
        case KeyRight:
            m_allSelected = false;
            break;
        default:
            break;
        }
    }
    TextBoxBase::OnKeyDown(key);
}

void TextBox::OnKeyUp(int key)
{
    if (IsControlKey(key))
        m_controlDown = false;
    TextBoxBase::OnKeyUp(key);
}

void TextBox::OnFocusGained()
{
    m_allSelected = false;
    m_controlDown = false;
    TextBoxBase::OnFocusGained();
}

void TextBox::OnFocusLost()
{
    m_allSelected = false;
    m_controlDown = false;
    TextBoxBase::OnFocusLost();
}

void TextBox::DrawText(Canvas& canvas)
{
    TextBoxBase::DrawText(canvas);
    if (m_allSelected && GetFont())
        canvas.FillRect(ToColor(kSelectionColor),
                        RectF { static_cast<float>(GetTextX()), static_cast<float>(GetTextY()),
                                static_cast<float>(GetDrawnTextWidth()), static_cast<float>(GetLineHeight()) });
}

void TextBox::DrawCaret(Canvas& canvas, int x, int y)
{
    if (!m_caretImageLoaded) {
        m_caretImage = TextureAtlas::GetImage(CaretImagePath, "HUD", true, true);
        m_caretImageLoaded = true;
    }
    // Without its image the caret still shows, as text.
    if (m_caretImage.IsEmpty()) {
        TextBoxBase::DrawCaret(canvas, x, y);
        return;
    }
    canvas.DrawImage(m_caretImage, ToColor(GetColor()), static_cast<float>(x), static_cast<float>(y));
}

}
