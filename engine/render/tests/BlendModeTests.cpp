#include "engine/render/BlendMode.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/RenderEnums.h"

#include <gtest/gtest.h>

using namespace Kest;

TEST(BlendMode, DefaultAndAllZeroCodesAreDisabled)
{
    EXPECT_FALSE(BlendMode().IsEnabled());
    BlendMode mode(0x3737);
    EXPECT_TRUE(mode.IsEnabled());
    mode.Set(0, 0, 0);
    EXPECT_FALSE(mode.IsEnabled());
    EXPECT_EQ(mode.GetWord(), 0u);
}

TEST(BlendMode, SetUsesTheSameCodesForColourAndAlpha)
{
    struct Case { uint32_t source, destination, equation, word; };
    const Case cases[] = {
        { BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha, BlendOperation::Add, 0x3737 },
        { BlendFactor::SrcAlpha, BlendFactor::One, BlendOperation::Add, 0x3131 },
        { BlendFactor::DstColor, BlendFactor::Zero, BlendOperation::Add, 0x4040 },
        { BlendFactor::One, BlendFactor::Zero, BlendOperation::Max, 0x441010 },
        { 15, 14, 13, 0xDDFEFE },
    };
    for (const Case& c : cases) {
        BlendMode mode;
        mode.Set(c.source, c.destination, c.equation);
        EXPECT_EQ(mode.GetWord(), c.word) << std::hex << c.word;
        EXPECT_EQ(mode.GetColorSource(), c.source);
        EXPECT_EQ(mode.GetAlphaSource(), c.source);
        EXPECT_EQ(mode.GetColorDestination(), c.destination);
        EXPECT_EQ(mode.GetAlphaDestination(), c.destination);
        EXPECT_EQ(mode.GetColorEquation(), c.equation);
        EXPECT_EQ(mode.GetAlphaEquation(), c.equation);
        EXPECT_EQ(mode.GetWord() >> 24, 0u);
    }
}

TEST(BlendMode, ReadersTakeEachFourBitField)
{
    const BlendMode mode(0x00124568);
    EXPECT_EQ(mode.GetAlphaDestination(), 8u);
    EXPECT_EQ(mode.GetAlphaSource(), 6u);
    EXPECT_EQ(mode.GetColorDestination(), 5u);
    EXPECT_EQ(mode.GetColorSource(), 4u);
    EXPECT_EQ(mode.GetAlphaEquation(), 2u);
    EXPECT_EQ(mode.GetColorEquation(), 1u);
}

TEST(BlendMode, WordsBuiltApartReadBackAndDecodeAsBefore)
{
    const uint32_t word = MakeBlendWord(BlendOperation::Subtract, BlendOperation::ReverseSubtract,
                                        BlendFactor::DstColor, BlendFactor::DstAlpha,
                                        BlendFactor::OneMinusSrcColor, BlendFactor::OneMinusDstColor);
    EXPECT_EQ(word, 0x00124568u);
    const BlendMode mode(word);
    EXPECT_EQ(BlendMode::Separate(1, 2, 4, 5, 6, 8), mode);

    // The state cache reads the same fields through the same type.
    const GLStateCache::BlendState decoded = GLStateCache::DecodeBlendState(word);
    EXPECT_EQ(decoded.colorEquation, GL_FUNC_SUBTRACT);
    EXPECT_EQ(decoded.alphaEquation, GL_FUNC_REVERSE_SUBTRACT);
    EXPECT_EQ(decoded.sourceColor, GL_DST_COLOR);
    EXPECT_EQ(decoded.destinationColor, GL_DST_ALPHA);
    EXPECT_EQ(decoded.sourceAlpha, GL_ONE_MINUS_SRC_COLOR);
    EXPECT_EQ(decoded.destinationAlpha, GL_ONE_MINUS_DST_COLOR);
}
