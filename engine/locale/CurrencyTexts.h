#pragma once

#include "engine/locale/Localization.h"
#include "engine/text/StringT.h"

namespace Kest {

// The localized texts of currency formatting, kept in process-wide strings so
// that number texts drawn every frame need no table lookup. Load runs on the
// main thread (again after a language change); readers are on that thread too.
//
// Header-only so far: the engine's number formatting reads the separator, and
// the engine library does not link this area's library.
class CurrencyTexts {
public:
    static void Load()
    {
        Texts& texts = Storage();
        texts.groupSeparator = LocalizeWithFallback(u"Locale.CurrencyGroupSeparator", StringT<char16_t>());
        texts.positivePattern = LocalizeWithFallback(u"Locale.CurrencyPositivePattern", u"$%s");
        texts.negativePattern = LocalizeWithFallback(u"Locale.CurrencyNegativePattern", u"-$%s");
        texts.decimalMark = LocalizeWithFallback(u"Locale.CurrencyDecimalMark", u".");
    }

    // Put between digit groups; empty joins the groups directly.
    static const StringT<char16_t>& GetGroupSeparator() { return Storage().groupSeparator; }
    // Empty means no mark.
    static const StringT<char16_t>& GetDecimalMark() { return Storage().decimalMark; }
    static const StringT<char16_t>& GetPositivePattern() { return Storage().positivePattern; }
    static const StringT<char16_t>& GetNegativePattern() { return Storage().negativePattern; }

private:
    struct Texts {
        StringT<char16_t> groupSeparator;
        StringT<char16_t> positivePattern { u"$%s" };
        StringT<char16_t> negativePattern { u"-$%s" };
        StringT<char16_t> decimalMark { u"." };
    };

    static Texts& Storage()
    {
        static Texts texts;
        return texts;
    }
};

}
