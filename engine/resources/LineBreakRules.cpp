#include "engine/resources/LineBreakRules.h"

#include "engine/resources/TextLayout.h"

#include <linebreak.h>
#include <linebreakdef.h>

#include <algorithm>
#include <cstring>

namespace Kest {

namespace {

// The pair table of the library, one row per class before a possible break
// (OP to JT, in the order of its class list), one column per class after it:
//   '_'  a break is allowed;
//   '%'  allowed only after spaces;
//   '^'  never;
//   '#'  (before a combining mark) allowed only after spaces;
//   '@'  (before a combining mark) never, and unless spaces came between, the
//        mark takes on the class of what it follows.
constexpr int32_t PairClasses = LBP_JT;
constexpr const char* PairTable[PairClasses] = {
    "^^^^^^^^^^^^^^^^^^^^^@^^^^^^", // OP
    "_^^%%^^^^%%_____%%__^#^_____", // CL
    "_^^%%^^^^%%%%%__%%__^#^_____", // CP
    "^^^%%%^^^%%%%%%%%%%%^#^%%%%%", // QU
    "%^^%%%^^^%%%%%%%%%%%^#^%%%%%", // GL
    "_^^%%%^^^_______%%__^#^_____", // NS
    "_^^%%%^^^_______%%__^#^_____", // EX
    "_^^%%%^^^__%____%%__^#^_____", // SY
    "_^^%%%^^^__%%%__%%__^#^_____", // IS
    "%^^%%%^^^__%%%%_%%__^#^%%%%%", // PR
    "%^^%%%^^^__%%%__%%__^#^_____", // PO
    "%^^%%%^^^%%%%%_%%%__^#^_____", // NU
    "%^^%%%^^^__%%%_%%%__^#^_____", // AL
    "%^^%%%^^^__%%%_%%%__^#^_____", // HL
    "_^^%%%^^^_%____%%%__^#^_____", // ID
    "_^^%%%^^^______%%%__^#^_____", // IN
    "_^^%_%^^^__%____%%__^#^_____", // HY
    "_^^%_%^^^_______%%__^#^_____", // BA
    "%^^%%%^^^%%%%%%%%%%%^#^%%%%%", // BB
    "_^^%%%^^^_______%%_^^#^_____", // B2
    "____________________^_______", // ZW
    "%^^%%%^^^__%%%_%%%__^#^_____", // CM
    "%^^%%%^^^%%%%%%%%%%%^#^%%%%%", // WJ
    "_^^%%%^^^_%____%%%__^#^___%%", // H2
    "_^^%%%^^^_%____%%%__^#^____%", // H3
    "_^^%%%^^^_%____%%%__^#^%%%%_", // JL
    "_^^%%%^^^_%____%%%__^#^___%%", // JV
    "_^^%%%^^^_%____%%%__^#^____%", // JT
};

constexpr char Mandatory = static_cast<char>(LineBreakAction::Mandatory);
constexpr char Allowed = static_cast<char>(LineBreakAction::Allowed);
constexpr char None = static_cast<char>(LineBreakAction::None);
constexpr char InsideChar = static_cast<char>(LineBreakAction::InsideChar);

bool IsHighSurrogate(char16_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(char16_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// The class of a language's own list (searched as the library does), else XX.
int32_t FindInList(const LineBreakProperties* list, uint32_t code)
{
    for (; list && list->prop != LBP_Undefined && code >= list->start; ++list) {
        if (code <= list->end)
            return list->prop;
    }
    return LBP_XX;
}

// The analysis walks the text with a state, the class the next pair-table
// look-up starts from and whether spaces came just before, and one step per
// character reads the action and the next state from a table made once from
// the rules below.
constexpr int32_t ClassCount = LBP_XX + 1;
constexpr int32_t StateCount = ClassCount * 2;

struct Step {
    char action { None };
    uint8_t next { 0 };
};

using StepTable = Step[StateCount][ClassCount];

constexpr uint8_t StateOf(int32_t breakClass, bool afterSpace)
{
    return static_cast<uint8_t>(breakClass * 2 + (afterSpace ? 1 : 0));
}

// The class a line's first character starts from.
int32_t LineStart(int32_t breakClass)
{
    switch (breakClass) {
    case LBP_LF:
    case LBP_NL:
        return LBP_BK;
    case LBP_SP:
        return LBP_WJ;
    case LBP_CB:
        return LBP_BA;
    default:
        return breakClass;
    }
}

// The rules for one character (incoming) after the state (current, afterSpace).
Step RuleStep(int32_t current, bool afterSpace, int32_t incoming)
{
    if (current == LBP_BK || (current == LBP_CR && incoming != LBP_LF))
        return { Mandatory, StateOf(LineStart(incoming), incoming == LBP_SP) };
    switch (incoming) {
    case LBP_SP:
        return { None, StateOf(current, true) };
    case LBP_BK:
    case LBP_LF:
    case LBP_NL:
        return { None, StateOf(LBP_BK, false) };
    case LBP_CR:
        return { None, StateOf(LBP_CR, false) };
    case LBP_CB:
        return { Allowed, StateOf(LBP_BA, false) };
    default:
        break;
    }
    if (current == LBP_RI && incoming == LBP_RI)
        return { None, StateOf(LBP_RI, false) };
    // Classes that never reach the table (resolved before) read as letters.
    auto pairIndex = [](int32_t breakClass) {
        if (breakClass == LBP_RI)
            return LBP_ID - 1;
        return breakClass >= LBP_OP && breakClass <= PairClasses ? breakClass - 1 : LBP_AL - 1;
    };
    const char rule = PairTable[pairIndex(current)][pairIndex(incoming)];
    if (rule == '_')
        return { Allowed, StateOf(incoming, false) };
    if (rule == '%' || rule == '#')
        return { afterSpace ? Allowed : None, StateOf(incoming, false) };
    if (rule == '@' && !afterSpace)
        return { None, StateOf(current, false) };
    return { None, StateOf(incoming, false) };
}

const StepTable& Steps()
{
    static const auto* const table = [] {
        static StepTable steps;
        for (int32_t current = 0; current < ClassCount; ++current) {
            for (int32_t incoming = 0; incoming < ClassCount; ++incoming) {
                steps[StateOf(current, false)][incoming] = RuleStep(current, false, incoming);
                steps[StateOf(current, true)][incoming] = RuleStep(current, true, incoming);
            }
        }
        return &steps;
    }();
    return *table;
}

size_t DefaultListSize()
{
    static const size_t size = [] {
        size_t n = 0;
        while (lb_prop_default[n].prop != LBP_Undefined)
            ++n;
        return n;
    }();
    return size;
}

}

const LineBreakRules& LineBreakRules::ForLanguage(bool japanese)
{
    static const LineBreakRules english(false);
    static const LineBreakRules japaneseRules(true);
    return japanese ? japaneseRules : english;
}

LineBreakRules::LineBreakRules(bool japanese)
    : m_ambiguousIsIdeographic(japanese)
{
    const char* const tag = japanese ? "ja" : "en";
    for (const LineBreakPropertiesLang* entry = lb_prop_lang_map; entry->lang; ++entry) {
        if (std::strncmp(tag, entry->lang, entry->namelen) == 0) {
            m_languageProperties = entry->lbp;
            break;
        }
    }
    std::fill(std::begin(m_classes), std::end(m_classes), static_cast<uint8_t>(LBP_XX));
    const size_t size = DefaultListSize();
    for (size_t i = 0; i < size && lb_prop_default[i].start <= 0xFFFF; ++i) {
        const LineBreakProperties& range = lb_prop_default[i];
        std::fill(m_classes + range.start, m_classes + std::min<uint32_t>(range.end, 0xFFFF) + 1,
                  static_cast<uint8_t>(range.prop));
    }
    // The language's list is asked first; an XX there defers to the default list.
    for (const LineBreakProperties* range = m_languageProperties; range && range->prop != LBP_Undefined; ++range) {
        if (range->prop == LBP_XX || range->start > 0xFFFF)
            continue;
        std::fill(m_classes + range->start, m_classes + std::min<uint32_t>(range->end, 0xFFFF) + 1,
                  static_cast<uint8_t>(range->prop));
    }
    for (uint8_t& breakClass : m_classes)
        breakClass = Resolve(breakClass);
}

uint8_t LineBreakRules::Resolve(int32_t breakClass) const
{
    switch (breakClass) {
    case LBP_AI:
        return m_ambiguousIsIdeographic ? LBP_ID : LBP_AL;
    case LBP_CJ:
        return LBP_ID;
    case LBP_SA:
    case LBP_SG:
    case LBP_XX:
        return LBP_AL;
    default:
        return static_cast<uint8_t>(breakClass);
    }
}

uint8_t LineBreakRules::ClassOfSupplementary(uint32_t code) const
{
    int32_t breakClass = FindInList(m_languageProperties, code);
    if (breakClass == LBP_XX) {
        const LineBreakProperties* begin = lb_prop_default;
        const LineBreakProperties* end = lb_prop_default + DefaultListSize();
        const LineBreakProperties* range
            = std::lower_bound(begin, end, code, [](const LineBreakProperties& r, uint32_t c) { return r.end < c; });
        if (range != end && range->start <= code)
            breakClass = range->prop;
    }
    // Regional indicators stay themselves: the library has no rules for
    // them; here two of them hold together and they meet others as ideographs.
    return breakClass == LBP_RI ? static_cast<uint8_t>(LBP_RI) : Resolve(breakClass);
}

bool LineBreakRules::IsLetterOrDigit(char16_t unit) const
{
    if (unit >= 0xD800 && unit <= 0xDFFF)
        return false;
    const uint8_t breakClass = m_classes[unit];
    return breakClass == LBP_AL || breakClass == LBP_NU;
}

void LineBreakRules::Analyze(const char16_t* text, int32_t count, char* actions) const
{
    if (count <= 0)
        return;
    // A high surrogate that ends the text ends the library's analysis before
    // it, marked as inside a character; alone it is a one-unit line.
    if (IsHighSurrogate(text[count - 1])) {
        actions[count - 1] = count == 1 ? Mandatory : InsideChar;
        if (--count == 0)
            return;
    }

    int32_t position = 0;
    // Reads the character at position and returns its class; a surrogate pair
    // marks its first unit as inside the character.
    auto next = [&]() -> int32_t {
        const char16_t unit = text[position++];
        if (!IsHighSurrogate(unit) || position == count || !IsLowSurrogate(text[position]))
            return m_classes[unit];
        const uint32_t code = ((static_cast<uint32_t>(unit) & 0x3FF) << 10) + (text[position] & 0x3FF) + 0x10000;
        actions[position - 1] = InsideChar;
        ++position;
        return ClassOfSupplementary(code);
    };

    const StepTable& steps = Steps();
    int32_t state = StateOf(LineStart(next()), false);
    while (position < count) {
        // The action after the previous character.
        const int32_t slot = position - 1;
        const Step step = steps[state][next()];
        actions[slot] = step.action;
        state = step.next;
    }
    actions[position - 1] = Mandatory;
}

}
