#include "engine/resources/AnimationSequence.h"

#include "engine/render/Canvas.h"
#include "engine/resources/Image.h"

#include <cmath>

namespace Kest {

namespace {

void DrawWithOffsets(Canvas* canvas, const AnimationFrame& frame, float x, float y, Color color, bool applyOffset,
                     bool mirror)
{
    const Image image = Image::FromFrame(frame);
    if (!mirror) {
        if (applyOffset) {
            x += frame.offsetX + image.GetOffsetX();
            y += frame.offsetY + image.GetOffsetY();
        }
        canvas->DrawImage(image, color, x, y);
        return;
    }
    if (applyOffset) {
        x = x - frame.offsetX - image.GetOffsetX();
        y = y + frame.offsetY + image.GetOffsetY();
    }
    // A negative width draws the image mirrored.
    canvas->DrawImageScaled(image, color, x, y, -image.GetWidth(), image.GetHeight());
}

}

void AnimationFrame::Draw(Canvas* canvas, const AnimationFrame& frame, float x, float y, Color color, bool mirror)
{
    if (!canvas)
        return;
    DrawWithOffsets(canvas, frame, x, y, color, true, mirror);
}

int32_t AnimationSequence::GetFrameIndex(float time, bool loop) const
{
    const int32_t count = GetFrameCount();
    if (count == 0)
        return -1;
    int32_t index = static_cast<int32_t>(std::floor(static_cast<float>(m_fps) * time));
    if (index >= count)
        index = loop ? index % count : count - 1;
    else if (index < 0)
        index = loop ? (count + index) % count : 0;
    return index;
}

const AnimationFrame* AnimationSequence::GetFrameAtTime(float time, bool loop) const
{
    const int32_t index = GetFrameIndex(time, loop);
    if (index < 0)
        return nullptr;
    return &m_frames[static_cast<size_t>(index)];
}

float AnimationSequence::GetDuration() const
{
    if (m_fps == 0)
        return 0.0f;
    return std::fabs(static_cast<float>(GetFrameCount()) / static_cast<float>(m_fps));
}

void AnimationSequence::DrawFrame(Canvas* canvas, int32_t index, float x, float y, Color color, bool applyOffset,
                                  bool mirror) const
{
    if (!canvas || index < 0 || index >= GetFrameCount())
        return;
    DrawWithOffsets(canvas, m_frames[static_cast<size_t>(index)], x, y, color, applyOffset, mirror);
}

int32_t AnimationSequence::FindFrameIndex(const StringT<char>& name) const
{
    for (int32_t i = 0; i < GetFrameCount(); ++i) {
        if (m_frames[static_cast<size_t>(i)].name == name)
            return i;
    }
    return -1;
}

}
