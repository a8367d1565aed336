#pragma once

#include <cstdint>

struct LineBreakProperties;

namespace Kest {

// The line-break analysis of AnalyzeLineBreaks: the break classes of the
// line-break library's own data and its pair table, run over a class table of
// the whole basic plane built once per language. The library searches its
// range lists for every character, which made the analysis most of the cost
// of breaking a text; the results are the same (tests compare the two), with
// two faults of the library mended: regional indicators and U+FFFF end its
// process on an assertion, here they are characters like any other.
class LineBreakRules {
public:
    // English rules, or Japanese ones (ambiguous characters count as ideographs).
    static const LineBreakRules& ForLanguage(bool japanese);

    LineBreakRules(const LineBreakRules&) = delete;
    LineBreakRules& operator=(const LineBreakRules&) = delete;

    // Fills actions[0..count) with LineBreakAction values.
    void Analyze(const char16_t* text, int32_t count, char* actions) const;

    // True for letters and digits (outside surrogates): between two of them
    // there is never a break opportunity, so a text of them alone breaks only
    // where it overflows.
    bool IsLetterOrDigit(char16_t unit) const;

private:
    explicit LineBreakRules(bool japanese);

    // The class of a character outside the basic plane, resolved.
    uint8_t ClassOfSupplementary(uint32_t code) const;
    uint8_t Resolve(int32_t breakClass) const;

    const LineBreakProperties* m_languageProperties { nullptr };
    bool m_ambiguousIsIdeographic { false };
    // Resolved classes of U+0000..U+FFFF.
    uint8_t m_classes[0x10000] {};
};

}
