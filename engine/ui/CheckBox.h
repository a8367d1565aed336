#pragma once

#include "engine/ui/Button.h"

#include <cstdint>

namespace Kest {

class Bitmap;

// The classic check box: a 32 x 32 classic button that flips its checked
// state on every click and draws a box and, when checked, a check mark from
// two shared textures instead of the button's state images.
class CheckBox : public Button {
    KEST_METAINFO(CheckBox, Button)
public:
    static constexpr float Size = 32.0f;

    CheckBox(int buttonId, ButtonListener* listener);
    ~CheckBox() override;

    // The two shared textures every check box draws; not owned (the resource
    // manager keeps them). Null draws nothing for that part.
    static void SetSharedTextures(Bitmap* box, Bitmap* mark);
    static Bitmap* GetBoxTexture();
    static Bitmap* GetMarkTexture();

    // Flips first, so even a locked box flips; the button then tells the
    // listener unless it is locked.
    void Click() override;
    void OnDraw(Canvas& canvas) override;

protected:
    // Where each image leaves the check box; the canvas carries the scale
    // and the grey mode.
    virtual void PaintImage(Canvas& canvas, const Image& image, float x, float y, uint32_t argb);
};

}
