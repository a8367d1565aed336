#include "engine/graphics/ImageData.h"
#include "engine/io/File.h"
#include "engine/io/MemoryStream.h"
#include "engine/render/Canvas.h"
#include "engine/resources/SelectionMask.h"

#include "testsupport/LogRecorder.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace Kest;
using Kest::Testing::LogRecorder;
using Kest::Testing::RunCommand;
using Kest::Testing::TempDir;

namespace {

struct Dot {
    int x;
    int y;
    const char* color; // #RRGGBBAA
};

// A transparent image of the size with the given pixels drawn by ImageMagick,
// decoded as the game decodes its PNG files.
ImageData MakeImage(int width, int height, const std::vector<Dot>& dots, float scale = 1.0f)
{
    TempDir dir;
    const std::string path = dir / "mask.png";
    std::string command = "convert -size " + std::to_string(width) + "x" + std::to_string(height) + " xc:none";
    for (const Dot& dot : dots)
        command += " -fill '" + std::string(dot.color) + "' -draw 'point " + std::to_string(dot.x) + ","
            + std::to_string(dot.y) + "'";
    EXPECT_EQ(RunCommand(command + " PNG32:'" + path + "'"), 0);
    ImageData image;
    auto file = File::OpenRead(StringT<char>(path.c_str()));
    EXPECT_NE(file, nullptr);
    if (file) {
        EXPECT_TRUE(image.ReadPng(*file, nullptr));
    }
    image.SetScale(scale);
    return image;
}

std::vector<std::pair<int, int>> SetCells(const SelectionMask& mask)
{
    std::vector<std::pair<int, int>> cells;
    for (int row = 0; row < mask.GetRows(); ++row)
        for (int column = 0; column < mask.GetColumns(); ++column)
            if ((mask.GetBits()[row * mask.GetRowBytes() + column / 8] >> (column % 8)) & 1)
                cells.emplace_back(column, row);
    return cells;
}

// A record of a masks bundle written by Python.
MemoryStream RecordStream(const std::string& pythonArguments, TempDir& dir)
{
    const std::string path = dir / "record.bin";
    EXPECT_EQ(RunCommand("python3 -c \"import struct,sys; sys.stdout.buffer.write(" + pythonArguments + ")\" > '"
                         + path + "'"),
              0);
    const std::string bytes = TempDir::ReadFile(path);
    return MemoryStream(bytes.data(), static_cast<int32_t>(bytes.size()));
}

}

TEST(SelectionMask, SamplesEachCellAtItsCentre)
{
    struct Case {
        int size;
        std::vector<Dot> dots;
        int cells;
        std::vector<std::pair<int, int>> expected;
    };
    const Case cases[] = {
        // 10 x 10: 2 x 2 cells sampled at (2, 2), (7, 2), (2, 7), (7, 7); neighbours of a centre do not count.
        { 10, { { 2, 2, "#FF0000FF" }, { 7, 7, "#00FF00FF" }, { 6, 2, "#000000FF" }, { 8, 2, "#000000FF" } },
          2, { { 0, 0 }, { 1, 1 } } },
        { 10, { { 7, 2, "#000000FF" }, { 2, 7, "#000000FF" } }, 2, { { 1, 0 }, { 0, 1 } } },
        // 11 x 11: the last column and row have no centre inside and stay clear.
        { 11, { { 10, 10, "#000000FF" }, { 10, 2, "#000000FF" }, { 2, 2, "#000000FF" } }, 3, { { 0, 0 } } },
        // 13 x 13: the last cells sample pixel 12.
        { 13, { { 12, 12, "#000000FF" }, { 12, 2, "#000000FF" } }, 3, { { 2, 0 }, { 2, 2 } } },
        // Alpha 200 is not solid, 201 is.
        { 10, { { 2, 2, "#000000C8" }, { 7, 2, "#000000C9" } }, 2, { { 1, 0 } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        const SelectionMask mask(MakeImage(c.size, c.size, c.dots));
        EXPECT_EQ(mask.GetColumns(), c.cells);
        EXPECT_EQ(mask.GetRows(), c.cells);
        EXPECT_EQ(mask.GetRowBytes(), 1);
        EXPECT_EQ(mask.GetImageWidth(), c.size);
        EXPECT_EQ(SetCells(mask), c.expected);
    }
}

TEST(SelectionMask, BothThirtyTwoBitLayoutsBuildTheSameBits)
{
    const ImageData abgr = MakeImage(23, 12, { { 17, 7, "#10203040" }, { 17, 2, "#102030F0" }, { 2, 7, "#FFFFFFFF" } });
    ASSERT_EQ(abgr.GetFormat(), PixelFormat::ABGR8888);
    const ImageData argb = abgr.ConvertTo(PixelFormat::ARGB8888);
    ASSERT_EQ(argb.GetFormat(), PixelFormat::ARGB8888);
    const SelectionMask a(abgr);
    const SelectionMask b(argb);
    EXPECT_EQ(a.GetColumns(), 5);
    EXPECT_EQ(a.GetRows(), 3);
    const std::vector<std::pair<int, int>> expected { { 3, 0 }, { 0, 1 } };
    EXPECT_EQ(SetCells(a), expected);
    EXPECT_EQ(SetCells(b), expected);
}

TEST(SelectionMask, TestScalesRoundsAndStaysInsideTheImage)
{
    // 20 x 20 image, solid only in cell (1, 1); scale 2 maps the caller's 10 x 10 onto it.
    const SelectionMask mask(MakeImage(20, 20, { { 7, 7, "#000000FF" } }, 2.0f));
    struct Case { int x, y; bool expected; };
    const Case cases[] = {
        { 3, 3, true },    // pixel (6, 6): cell (1, 1)
        { 4, 4, true },    // pixel (8, 8)
        { 2, 2, false },   // pixel (4, 4): cell (0, 0)
        { 5, 3, false },   // pixel (10, 6): cell (2, 1)
        { -1, 0, false },
        { 0, -1, false },
        { 10, 3, false },  // pixel 20 is outside a 20-pixel image
        { 3, 10, false },
        { 2147483647, 3, false },       // beyond any pixel, without overflow
        { -2147483647 - 1, 3, false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(mask.Test(c.x, c.y), c.expected) << c.x << "," << c.y;
}

TEST(SelectionMask, HalvesRoundAwayFromZero)
{
    // Scale 0.5: odd coordinates land on halves. Only cell (1, 0) is solid.
    const SelectionMask mask(MakeImage(10, 10, { { 7, 2, "#000000FF" } }, 0.5f));
    struct Case { int x, y; bool expected; };
    const Case cases[] = {
        { 9, 4, true },     // pixel (4.5 -> 5, 2)
        { 8, 4, false },    // pixel (4, 2)
        { 17, 4, true },    // pixel (8.5 -> 9, 2)
        { 19, 4, false },   // pixel 9.5 rounds to 10: outside
        { -1, 4, false },   // -0.5 rounds to -1: outside, not 0
        { 2147483647, 4, false },
        { -2147483647 - 1, 4, false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(mask.Test(c.x, c.y), c.expected) << c.x << "," << c.y;
}

TEST(SelectionMask, AMaskWithoutBitsAcceptsEveryPointInside)
{
    SelectionMask empty;
    EXPECT_FALSE(empty.Test(0, 0)); // no image at all

    const ImageData rgba = MakeImage(10, 8, {});
    struct Case { PixelFormat format; bool converted; bool warns; };
    const Case cases[] = {
        // The 16-bit formats with alpha warn; the rest are silent.
        { PixelFormat::RGBA4444, true, true },
        { PixelFormat::RGBA5551, true, true },
        { PixelFormat::ARGB4444, false, true },
        { PixelFormat::ARGB1555, false, true },
        { PixelFormat::BGR888, true, false },
        { PixelFormat::RGB565, true, false },
        { PixelFormat::A8, false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.format));
        // Formats the converter does not reach are made directly: only the layout matters.
        const ImageData image = c.converted ? rgba.ConvertTo(c.format) : ImageData(10, 8, c.format);
        ASSERT_EQ(image.GetFormat(), c.format);
        LogRecorder log;
        const SelectionMask mask(image);
        EXPECT_EQ(log.Contains("warning: Selection mask is not 32 bit image.\n"), c.warns);
        EXPECT_FALSE(mask.HasBits());
        EXPECT_EQ(mask.GetImageWidth(), 10);
        EXPECT_TRUE(mask.Test(0, 0));
        EXPECT_TRUE(mask.Test(9, 7));
        EXPECT_FALSE(mask.Test(-1, 0));
        EXPECT_FALSE(mask.Test(10, 0));
        EXPECT_FALSE(mask.Test(0, 8));
    }
}

TEST(SelectionMask, CopiesOwnTheirBitsAndClearKeepsTheImageSize)
{
    SelectionMask original(MakeImage(10, 10, { { 2, 2, "#000000FF" } }, 1.0f));
    SelectionMask copy(original);
    original.Clear();
    EXPECT_FALSE(original.HasBits());
    EXPECT_EQ(original.GetColumns(), 0);
    EXPECT_EQ(original.GetImageWidth(), 10);
    EXPECT_TRUE(original.Test(7, 7)); // no bits: the whole rectangle counts
    EXPECT_TRUE(copy.Test(2, 2));
    EXPECT_FALSE(copy.Test(7, 7));
}

TEST(SelectionMask, ReadsARecordOfAMasksBundle)
{
    TempDir dir;
    // 10 cells across (2 bytes a row), 2 rows, a 50 x 10 image; cells (0, 0), (9, 0) and (3, 1) are solid.
    MemoryStream stream = RecordStream("struct.pack('<4i', 10, 2, 50, 10) + bytes([0x01, 0x02, 0x08, 0x00])", dir);
    SelectionMask mask;
    ASSERT_TRUE(mask.Read(stream, 0.5f));
    EXPECT_EQ(mask.GetColumns(), 10);
    EXPECT_EQ(mask.GetRows(), 2);
    EXPECT_EQ(mask.GetRowBytes(), 2);
    EXPECT_EQ(mask.GetImageWidth(), 50);
    EXPECT_EQ(mask.GetImageHeight(), 10);
    EXPECT_EQ(mask.GetScale(), 0.5f);
    const std::vector<std::pair<int, int>> expected { { 0, 0 }, { 9, 0 }, { 3, 1 } };
    EXPECT_EQ(SetCells(mask), expected);
    EXPECT_TRUE(mask.Test(0, 0));
    EXPECT_TRUE(mask.Test(90, 0));  // pixel 45
    EXPECT_TRUE(mask.Test(30, 10)); // pixel (15, 5)
    EXPECT_FALSE(mask.Test(30, 0));
}

TEST(SelectionMask, ShortOrDamagedRecordsAnswerFalse)
{
    TempDir dir;
    const char* records[] = {
        "struct.pack('<4i', 10, 2, 50, 10) + bytes([0x01, 0x02, 0x08])", // one bit byte missing
        "struct.pack('<3i', 10, 2, 50)",                                  // header cut
        "struct.pack('<4i', -8, 2, 50, 10)",                              // negative count
        "struct.pack('<4i', 2147483647, 2147483647, 50, 10)",             // bits beyond any stream
    };
    for (const char* record : records) {
        MemoryStream stream = RecordStream(record, dir);
        SelectionMask mask;
        EXPECT_FALSE(mask.Read(stream, 1.0f)) << record;
    }
}

TEST(SelectionMask, CellsBeyondARecordsGridAreClear)
{
    TempDir dir;
    // One full cell row for a 50 x 50 image: the rows below have no bits.
    MemoryStream stream = RecordStream("struct.pack('<4i', 10, 1, 50, 50) + bytes([0xFF, 0x03])", dir);
    SelectionMask mask;
    ASSERT_TRUE(mask.Read(stream, 1.0f));
    EXPECT_TRUE(mask.Test(49, 4));
    EXPECT_FALSE(mask.Test(49, 5));
    EXPECT_FALSE(mask.Test(0, 49));
}

TEST(SelectionMask, DebugDrawFillsTheSolidCellsInBlue)
{
    // Scale 2: cells are 2.5 caller units wide.
    const SelectionMask mask(MakeImage(10, 10, { { 7, 2, "#000000FF" }, { 2, 7, "#000000FF" } }, 2.0f));
    Canvas canvas(nullptr, nullptr);
    mask.DebugDraw(canvas, 100.0f, 50.0f);
    const auto& rects = canvas.GetPendingRects();
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_EQ(rects[0].color, 0x804040FFu); // alpha 0x80, red 0x40, green 0x40, blue 0xFF
    EXPECT_EQ(rects[0].rect.x, 102.5f);
    EXPECT_EQ(rects[0].rect.y, 50.0f);
    EXPECT_EQ(rects[0].rect.width, 2.5f);
    EXPECT_EQ(rects[0].rect.height, 2.5f);
    EXPECT_EQ(rects[1].rect.x, 100.0f);
    EXPECT_EQ(rects[1].rect.y, 52.5f);

    // Without bits every cell of the image is filled.
    SelectionMask unsampled(MakeImage(10, 7, {}).ConvertTo(PixelFormat::BGR888));
    Canvas other(nullptr, nullptr);
    unsampled.DebugDraw(other, 0.0f, 0.0f);
    EXPECT_EQ(other.GetPendingRects().size(), 4u);
}
