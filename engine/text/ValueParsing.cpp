#include "engine/text/ValueParsing.h"

#include "engine/core/Log.h"
#include "engine/text/CharUtils.h"
#include "engine/text/Encoding.h"
#include "engine/text/NumberText.h"

#include <cstdio>

namespace Kest {

namespace {

// The seconds-per-unit of each duration letter, searched in this order.
struct DurationUnit {
    char letter;
    float seconds;
};
const DurationUnit DurationUnits[] = {
    { 'd', 24.0f * 3600.0f },
    { 'h', 3600.0f },
    { 'm', 60.0f },
    { 's', 1.0f },
};

constexpr int32_t MaxRangeLength = 1 << 20;
// Ranges may fill a list up to this many values in all: many ranges, each
// within its own limit, could otherwise still take gigabytes.
constexpr int32_t MaxListLength = 1 << 20;

float PieceNumber(const StringT<char>& text, int32_t start, int32_t end)
{
    return ParseFloat(text.Substring(start, end - start).Trim());
}

void AppendRange(Array<int32_t>& out, const StringT<char>& part)
{
    Array<StringT<char>> ends;
    SplitString(part, "-", ends, false);
    if (ends.Size() != 2)
        return;
    int first = 0;
    int last = 0;
    std::sscanf(ends[0].c_str(), "%i", &first);
    std::sscanf(ends[1].c_str(), "%i", &last);
    // Texts from the server can hold any range; one such as "0-2000000000"
    // would take gigabytes and end the process.
    if (static_cast<int64_t>(last) - first >= MaxRangeLength) {
        Log("[ValueParsing]: warning: range '%s' holds more than %i values, ignored.\n", part.c_str(), MaxRangeLength);
        return;
    }
    if (last >= first && out.Size() + (static_cast<int64_t>(last) - first + 1) > MaxListLength) {
        Log("[ValueParsing]: warning: range '%s' takes the list past %i values, ignored.\n", part.c_str(), MaxListLength);
        return;
    }
    // The array grows by a small step; one allocation for the whole range
    // instead of one per step keeps a long range linear.
    if (last >= first)
        out.Reserve(static_cast<int32_t>(out.Size() + (static_cast<int64_t>(last) - first + 1)));
    // 64-bit counter: a range ending at INT32_MAX must still stop.
    for (int64_t value = first; value <= last; ++value)
        out.Add(static_cast<int32_t>(value));
}

}

bool IsTrueString(const StringT<char>& text)
{
    return StrICmp(text.c_str(), "true") == 0;
}

bool IsTrueWString(const StringT<char16_t>& text)
{
    return WStrICmp(text.c_str(), u"true") == 0;
}

PointI ParseIntPair(const StringT<char>& text)
{
    int x = 0;
    int y = 0;
    std::sscanf(text.c_str(), "%i %i", &x, &y);
    return PointI { x, y };
}

PointF ParseFloatPair(const StringT<char>& text)
{
    PointF pair;
    std::sscanf(text.c_str(), "%f %f", &pair.x, &pair.y);
    return pair;
}

PointF ParseFloatPairW(const StringT<char16_t>& text)
{
    return ParseFloatPair(NarrowAscii(text));
}

FloatTriple ParseFloatTriple(const StringT<char>& text)
{
    FloatTriple triple;
    std::sscanf(text.c_str(), "%f %f %f", &triple.x, &triple.y, &triple.z);
    return triple;
}

RectI ParseIntQuad(const StringT<char>& text)
{
    int values[4] = { 0, 0, 0, 0 };
    std::sscanf(text.c_str(), "%i %i %i %i", &values[0], &values[1], &values[2], &values[3]);
    return RectI { values[0], values[1], values[2], values[3] };
}

RectF ParseFloatQuad(const StringT<char>& text)
{
    RectF quad;
    std::sscanf(text.c_str(), "%f %f %f %f", &quad.x, &quad.y, &quad.width, &quad.height);
    return quad;
}

Color ParseColor(const StringT<char>& text)
{
    int red = 255;
    int green = 255;
    int blue = 255;
    int alpha = 255;
    std::sscanf(text.c_str(), "%i %i %i %i", &red, &green, &blue, &alpha);
    return Color(red, green, blue, alpha);
}

Color ParseColorW(const StringT<char16_t>& text)
{
    return ParseColor(NarrowAscii(text));
}

Color ParseHexColor(const StringT<char>& text)
{
    unsigned red = 255;
    unsigned green = 255;
    unsigned blue = 255;
    unsigned alpha = 255;
    std::sscanf(text.c_str(), "%2x%2x%2x%2x", &red, &green, &blue, &alpha);
    return Color(static_cast<int32_t>(red), static_cast<int32_t>(green), static_cast<int32_t>(blue),
                 static_cast<int32_t>(alpha));
}

Array<float> ParseFloatList(const StringT<char>& text)
{
    Array<StringT<char>> parts;
    SplitString(text, ",", parts, false);
    Array<float> values;
    for (const StringT<char>& part : parts) {
        float value = 0.0f;
        std::sscanf(part.c_str(), "%f", &value);
        values.Add(value);
    }
    return values;
}

Array<int32_t> ParseIntList(const StringT<char>& text)
{
    Array<StringT<char>> parts;
    SplitString(text, ",", parts, false);
    Array<int32_t> values;
    for (const StringT<char>& part : parts) {
        if (part.Find('-') >= 0) {
            AppendRange(values, part);
            continue;
        }
        int value = 0;
        std::sscanf(part.c_str(), "%i", &value);
        values.Add(value);
    }
    return values;
}

Array<int32_t> ParseIntListW(const StringT<char16_t>& text)
{
    return ParseIntList(NarrowAscii(text));
}

float ParseDurationSeconds(const StringT<char>& text)
{
    float result = 0.0f;
    bool unitSeen = false;
    int32_t pieceStart = 0;
    for (const DurationUnit& unit : DurationUnits) {
        // Each letter is looked for from the start of the whole text.
        const int32_t at = text.Find(unit.letter);
        if (at < 0)
            continue;
        result += PieceNumber(text, pieceStart, at) * unit.seconds;
        if (unit.letter == 's')
            return result;
        unitSeen = true;
        pieceStart = at + 1;
    }
    return unitSeen ? result : PieceNumber(text, 0, text.size());
}

float ParseDurationSecondsW(const StringT<char16_t>& text)
{
    return ParseDurationSeconds(NarrowAscii(text));
}

}
