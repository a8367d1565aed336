#pragma once

#include <cstdint>

namespace Kest {

// A blend setting packed into one word, so render states can store, compare
// and cache it as an integer. Six 4-bit codes (BlendFactor and BlendOperation
// of RenderEnums.h): bits 0-3 destination factor for alpha, 4-7 source factor
// for alpha, 8-11 destination factor for colour, 12-15 source factor for
// colour, 16-19 equation for alpha, 20-23 equation for colour; bits 24-31
// stay 0. A word of 0 turns blending off.
class BlendMode {
public:
    constexpr BlendMode() = default;
    constexpr explicit BlendMode(uint32_t word) : m_word(word) { }

    // The same factors and equation for colour and for alpha.
    constexpr void Set(uint32_t source, uint32_t destination, uint32_t equation)
    {
        m_word = Pack(equation, equation, source, destination, source, destination);
    }
    // Colour and alpha set apart.
    static constexpr BlendMode Separate(uint32_t colorEquation, uint32_t alphaEquation, uint32_t colorSource,
                                        uint32_t colorDestination, uint32_t alphaSource, uint32_t alphaDestination)
    {
        return BlendMode(Pack(colorEquation, alphaEquation, colorSource, colorDestination, alphaSource,
                              alphaDestination));
    }

    constexpr bool IsEnabled() const { return m_word != 0; }
    constexpr uint32_t GetWord() const { return m_word; }

    constexpr uint32_t GetAlphaDestination() const { return Field(0); }
    constexpr uint32_t GetAlphaSource() const { return Field(4); }
    constexpr uint32_t GetColorDestination() const { return Field(8); }
    constexpr uint32_t GetColorSource() const { return Field(12); }
    constexpr uint32_t GetAlphaEquation() const { return Field(16); }
    constexpr uint32_t GetColorEquation() const { return Field(20); }

    constexpr bool operator==(const BlendMode&) const = default;

private:
    // Codes are 4 bits; a larger one is cut to its low bits rather than
    // spilling into the neighbouring field.
    static constexpr uint32_t Pack(uint32_t colorEquation, uint32_t alphaEquation, uint32_t colorSource,
                                   uint32_t colorDestination, uint32_t alphaSource, uint32_t alphaDestination)
    {
        return (colorEquation & 0xF) << 20 | (alphaEquation & 0xF) << 16 | (colorSource & 0xF) << 12
            | (colorDestination & 0xF) << 8 | (alphaSource & 0xF) << 4 | (alphaDestination & 0xF);
    }
    constexpr uint32_t Field(int shift) const { return (m_word >> shift) & 0xF; }

    uint32_t m_word { 0 };
};

}
