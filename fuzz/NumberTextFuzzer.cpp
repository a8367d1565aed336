// Number texts of data files and server replies, narrow and wide, and the
// value lists, pairs and colours read from them.
#include "engine/locale/NumberFormat.h"
#include "engine/text/Encoding.h"
#include "engine/text/NumberText.h"
#include "engine/text/ValueParsing.h"
#include "fuzz/FuzzSupport.h"

#include <cstring>

using namespace Kest;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzzing::QuietLogs();
    if (size > INT32_MAX)
        return 0;
    const StringT<char> text(reinterpret_cast<const char*>(data), static_cast<int32_t>(size));
    const StringT<char16_t> wide = Utf8ToWide(text);
    int64_t value64 = 0;
    TryParseInt64(text, value64);
    ParseInt(text);
    ParseIntW(wide);
    ParseInt64(text);
    ParseUInt(text);
    ParseUIntW(wide);
    ParseFloat(text);
    ParseFloatW(wide);
    ToIntStrict(text);
    ToIntStrictW(wide);
    ToFloatStrict(text);
    ToFloatStrictW(wide);
    const char16_t* wideEnd = nullptr;
    WStrToL(wide.c_str(), &wideEnd, 10);
    WStrToL(wide.c_str(), &wideEnd, 16);
    WStrToLL(wide.c_str(), &wideEnd, 0);
    WStrToF(wide.c_str(), &wideEnd);
    WStrToD(wide.c_str(), &wideEnd);
    const char* end = nullptr;
    StrToL(text.c_str(), &end, 0);
    IsTrueString(text);
    ParseIntPair(text);
    ParseFloatPair(text);
    ParseFloatTriple(text);
    ParseIntQuad(text);
    ParseFloatQuad(text);
    ParseColor(text);
    ParseHexColor(text);
    ParseFloatList(text);
    ParseIntList(text);
    ParseIntListW(wide);
    int64_t number = 0;
    std::memcpy(&number, data, size < sizeof(number) ? size : sizeof(number));
    FormatBigNumber(number, false);
    FormatNumberGrouped(number);
    FormatTenthsWithSuffix(static_cast<uint64_t>(number), wide);
    IntToString(static_cast<int32_t>(number));
    Int64ToWString(number);
    ToString(static_cast<float>(value64));
    return 0;
}
