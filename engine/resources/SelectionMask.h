#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Kest {

class Canvas;
class ImageData;
class Stream;

// Answers whether a point of an image is solid enough to count as a tap on
// it, so sprites are selected by their visible pixels rather than their
// rectangles. One bit per 5 x 5-pixel cell, sampled at the cell's centre.
// A mask without bits (an image it could not sample) accepts every point
// inside the image rectangle.
class SelectionMask {
public:
    static constexpr int32_t CellSize = 5;
    // Alpha above this is solid; 200 itself is not.
    static constexpr uint8_t SolidAlpha = 200;

    SelectionMask() = default;
    explicit SelectionMask(const ImageData& image) { BuildFromBitmap(image); }

    // Takes the image's size and scale; only the two 32-bit formats give
    // bits, the 16-bit ones with alpha log a warning, anything else is silent.
    void BuildFromBitmap(const ImageData& image);
    // Frees the bits and the cell counts; the image size and scale stay.
    void Clear();
    // One record of a masks bundle: cell columns, cell rows, image width and
    // height (int32, little-endian) and the bits row after row. True when the
    // bits were read in full; a short record leaves them partly filled.
    bool Read(Stream& stream, float scale);

    // The point in the caller's coordinates (multiplied by the scale into
    // image pixels). Inline: every tap on a sprite asks it.
    bool Test(int32_t x, int32_t y) const
    {
        int32_t px = 0;
        int32_t py = 0;
        if (!RoundToPixel(static_cast<float>(x) * m_scale, px) || !RoundToPixel(static_cast<float>(y) * m_scale, py))
            return false;
        // Taps land anywhere, so the checks are combined without branches:
        // a negative coordinate turns into a huge unsigned one.
        const uint32_t ux = static_cast<uint32_t>(px);
        const uint32_t uy = static_cast<uint32_t>(py);
        const bool inside = (ux < static_cast<uint32_t>(m_imageWidth)) & (uy < static_cast<uint32_t>(m_imageHeight));
        if (m_bits.empty())
            return inside;
        const uint32_t column = ux / CellSize;
        const uint32_t row = uy / CellSize;
        // A record whose cells do not cover its image leaves the rest clear.
        const bool covered = inside & (column < static_cast<uint32_t>(m_columns)) & (row < static_cast<uint32_t>(m_rows));
        // Byte 0 stands in for cells outside; its bit is masked off below.
        const size_t index = (static_cast<size_t>(row) * static_cast<uint32_t>(m_rowBytes) + column / 8)
            & (size_t(0) - static_cast<size_t>(covered));
        return covered & ((m_bits[index] >> (column % 8)) & 1);
    }
    // Half-transparent blue squares over the solid cells, at (x, y).
    void DebugDraw(Canvas& canvas, float x, float y) const;

    int32_t GetImageWidth() const { return m_imageWidth; }
    int32_t GetImageHeight() const { return m_imageHeight; }
    int32_t GetColumns() const { return m_columns; }
    int32_t GetRows() const { return m_rows; }
    int32_t GetRowBytes() const { return m_rowBytes; }
    float GetScale() const { return m_scale; }
    bool HasBits() const { return !m_bits.empty(); }
    const std::vector<uint8_t>& GetBits() const { return m_bits; }

private:
    // roundf's rounding (halves away from zero), worked out inline; values
    // beyond the integer range, whose conversion would be undefined, lie
    // outside every image (false).
    static bool RoundToPixel(float value, int32_t& pixel)
    {
        if (!(value > -2147483520.0f && value < 2147483520.0f))
            return false;
        pixel = static_cast<int32_t>(value);
        // Exact: the truncated value has the same exponent or a smaller one.
        const float fraction = value - static_cast<float>(pixel);
        pixel += static_cast<int32_t>(fraction >= 0.5f) - static_cast<int32_t>(fraction <= -0.5f);
        return true;
    }

    void SetCells(int32_t columns, int32_t rows);

    int32_t m_imageWidth { 0 };
    int32_t m_imageHeight { 0 };
    int32_t m_columns { 0 };
    int32_t m_rows { 0 };
    int32_t m_rowBytes { 0 };
    float m_scale { 1.0f };
    // rows x row bytes, least significant bit first; empty means no bits.
    std::vector<uint8_t> m_bits;
};

}
