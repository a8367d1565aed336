#include "engine/ui/CheckBox.h"

#include "engine/render/Canvas.h"
#include "engine/ui/UIWidgetImage.h"

namespace Kest {

namespace {

Bitmap* g_boxTexture = nullptr;
Bitmap* g_markTexture = nullptr;

}

CheckBox::CheckBox(int buttonId, ButtonListener* listener)
    : Button(buttonId, listener)
{
    SetSize(Size, Size);
    SetContentRect({ 0.0f, 0.0f, Size, Size });
}

CheckBox::~CheckBox() = default;

void CheckBox::SetSharedTextures(Bitmap* box, Bitmap* mark)
{
    g_boxTexture = box;
    g_markTexture = mark;
}

Bitmap* CheckBox::GetBoxTexture()
{
    return g_boxTexture;
}

Bitmap* CheckBox::GetMarkTexture()
{
    return g_markTexture;
}

void CheckBox::Click()
{
    SetChecked(!IsChecked());
    // A checked button stops taking the pointer; a check box must stay
    // clickable so that it can be unchecked again.
    SetHitTestable(true);
    Button::Click();
}

void CheckBox::OnDraw(Canvas& canvas)
{
    const bool scaled = GetScale() != 1.0f;
    if (scaled) {
        canvas.PushState();
        canvas.Transform(GetScale(), GetScale(), GetScalePivot().x, GetScalePivot().y);
    }
    const bool grey = IsLocked();
    if (grey) {
        canvas.PushState();
        canvas.SetDrawMode(canvas.GetDrawMode() | 4);
    }
    const uint32_t argb = (static_cast<uint32_t>(static_cast<int>(GetAlpha() * 255.0f)) & 0xFFu) << 24 | 0x00FFFFFFu;
    PaintImage(canvas, Image::FromBitmap(g_boxTexture), 0.0f, 0.0f, argb);
    if (IsChecked())
        PaintImage(canvas, Image::FromBitmap(g_markTexture), 4.0f, -4.0f, argb);
    if (grey)
        canvas.PopState();
    if (scaled)
        canvas.PopState();
}

void CheckBox::PaintImage(Canvas& canvas, const Image& image, float x, float y, uint32_t argb)
{
    canvas.DrawImage(image, ToColor(argb), x, y);
}

}
