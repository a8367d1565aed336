#include "engine/resources/SelectionMask.h"

#include "engine/core/Log.h"
#include "engine/graphics/ImageData.h"
#include "engine/io/Stream.h"
#include "engine/render/Canvas.h"

#include <cmath>
#include <limits>

namespace Kest {

namespace {

// Half-transparent blue, alpha in the top byte.
constexpr uint32_t DebugColor = 0x804040FFu;

bool ReadInt32(Stream& stream, int32_t& value)
{
    uint8_t bytes[4];
    if (stream.Read(bytes, 4) != 4)
        return false;
    value = static_cast<int32_t>(static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8
                                 | static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24);
    return true;
}

}

void SelectionMask::BuildFromBitmap(const ImageData& image)
{
    Clear();
    m_imageWidth = image.GetWidth();
    m_imageHeight = image.GetHeight();
    m_scale = image.GetScale();

    const PixelFormat format = image.GetFormat();
    if (format != PixelFormat::ARGB8888 && format != PixelFormat::ABGR8888) {
        if (format >= PixelFormat::RGBA4444 && format <= PixelFormat::ARGB1555)
            Log("warning: Selection mask is not 32 bit image.\n");
        return;
    }
    if (!image.HasPixels() || m_imageWidth <= 0 || m_imageHeight <= 0)
        return;

    SetCells((m_imageWidth + CellSize - 1) / CellSize, (m_imageHeight + CellSize - 1) / CellSize);
    const uint8_t* pixels = image.GetPixels();
    // Both 32-bit layouts keep alpha in the fourth byte.
    for (int32_t row = 0; row < m_rows; ++row) {
        const int32_t py = row * CellSize + CellSize / 2;
        if (py >= m_imageHeight)
            break;
        uint8_t* bits = m_bits.data() + static_cast<size_t>(row) * m_rowBytes;
        for (int32_t column = 0; column < m_columns; ++column) {
            const int32_t px = column * CellSize + CellSize / 2;
            if (px >= m_imageWidth)
                break;
            const uint8_t alpha = pixels[(static_cast<size_t>(py) * m_imageWidth + px) * 4 + 3];
            if (alpha > SolidAlpha)
                bits[column / 8] |= static_cast<uint8_t>(1u << (column % 8));
        }
    }
}

void SelectionMask::Clear()
{
    m_bits.clear();
    m_bits.shrink_to_fit();
    m_columns = 0;
    m_rows = 0;
    m_rowBytes = 0;
}

void SelectionMask::SetCells(int32_t columns, int32_t rows)
{
    m_columns = columns;
    m_rows = rows;
    m_rowBytes = (columns + 7) / 8;
    m_bits.assign(static_cast<size_t>(rows) * static_cast<size_t>(m_rowBytes), 0);
}

bool SelectionMask::Read(Stream& stream, float scale)
{
    Clear();
    m_scale = scale;
    int32_t columns = 0;
    int32_t rows = 0;
    if (!ReadInt32(stream, columns) || !ReadInt32(stream, rows) || !ReadInt32(stream, m_imageWidth)
        || !ReadInt32(stream, m_imageHeight))
        return false;
    // Counts come from a file: negative ones or ones whose bits would not fit
    // a stream are a damaged record, not something to allocate.
    const int64_t byteCount = static_cast<int64_t>(rows) * ((static_cast<int64_t>(columns) + 7) / 8);
    if (columns < 0 || rows < 0 || byteCount > std::numeric_limits<int32_t>::max())
        return false;
    SetCells(columns, rows);
    if (byteCount == 0)
        return true;
    return stream.Read(m_bits.data(), static_cast<int32_t>(byteCount)) == byteCount;
}

void SelectionMask::DebugDraw(Canvas& canvas, float x, float y) const
{
    if (m_scale <= 0.0f)
        return;
    const float side = CellSize / m_scale;
    // Without bits every cell of the image is drawn.
    const int32_t columns = m_bits.empty() ? (m_imageWidth + CellSize - 1) / CellSize : m_columns;
    const int32_t rows = m_bits.empty() ? (m_imageHeight + CellSize - 1) / CellSize : m_rows;
    for (int32_t row = 0; row < rows; ++row) {
        for (int32_t column = 0; column < columns; ++column) {
            // The cell's corner in the caller's coordinates, asked as a tap would be.
            const float cellX = column * side;
            const float cellY = row * side;
            if (Test(static_cast<int32_t>(std::roundf(cellX)), static_cast<int32_t>(std::roundf(cellY))))
                canvas.FillRect(DebugColor, x + cellX, y + cellY, side, side);
        }
    }
}

}
