#pragma once

#include "engine/text/StringT.h"

#include <cstdint>

namespace Kest {

class Stream;

// The process-wide table of localized texts: a dotted UTF-8 identifier
// ("NewRank.Reward") gives UTF-16 text in the current language. Filled from
// one language document at start-up and by texts the game server sends; a
// miss stores its fallback, so an unknown identifier warns only once.
//
// Entries are found through the djb2 hash of the identifier but compared by
// the identifier itself, so two identifiers with the same hash stay distinct.
// An entry keeps its first text until Clear; returned references stay valid
// until then. Any thread may use the table.
class Localization {
public:
    // The stored text; on a miss a copy of the fallback is stored and returned
    // (after one warning).
    static const StringT<char16_t>& Find(const StringT<char>& identifier, const StringT<char16_t>& fallback);
    // Moves the text into the table when the identifier is new (leaving the
    // caller's string empty); an existing entry keeps its text, the caller's
    // string is left alone and a duplicate warning is logged. Returns the
    // entry's text either way.
    static const StringT<char16_t>& Add(const StringT<char>& identifier, StringT<char16_t>& text);
    // Add with a copy: the caller's text is never changed.
    static const StringT<char16_t>& AddString(const StringT<char>& identifier, const StringT<char16_t>& text);

    // Adds every member of the JSON document (text or binary) in the stream.
    // An unreadable stream or document, or a root that is not an object,
    // leaves the table as it was without a message.
    static void Load(Stream* stream);
    static void LoadJson(Stream* stream);

    // Removes every entry; texts handed out before must not be used after.
    static void Clear();
    static int32_t GetCount();
};

// Lookup front ends; each returns the table's text.
// A null or empty identifier is the empty identifier; the fallback is the
// identifier widened byte by byte (no UTF-8 decoding).
const StringT<char16_t>& Localize(const char* identifier);
const StringT<char16_t>& LocalizeString(const StringT<char>& identifier);
// The key is the identifier's UTF-8 form; the fallback the identifier itself.
const StringT<char16_t>& LocalizeWString(const StringT<char16_t>& identifier);
// Callers pass the built-in default of a format text as the fallback.
const StringT<char16_t>& LocalizeWithFallback(const StringT<char16_t>& identifier, const StringT<char16_t>& fallback);

// A localized printf-style format that is safe to fill with the given
// arguments. Localized texts come from downloaded files and the game server,
// so a text is used as a format only when its conversions take what the
// caller passes: `arguments` holds one letter per argument in order, 'i' for
// an int, 's' for a wide string, 'f' for a double. A text may leave out
// trailing arguments (a language may drop the hours); any other conversion,
// an extra one or one the engine's formatter does not know gives the fallback
// (with one warning per identifier until the table is cleared).
StringT<char16_t> LocalizeFormat(const StringT<char16_t>& identifier, const StringT<char16_t>& fallback,
                                 const char* arguments);
// The check itself: true when every conversion of the format takes the
// argument of the same position in `arguments` and there are not more of them.
bool FormatTakesArguments(const StringT<char16_t>& format, const char* arguments);

// The languages the game knows: lower-case English names, the form the
// application stores and resource paths use, with their two-letter codes.
struct LanguageInfo {
    const char* name;
    const char* code;
};
extern const LanguageInfo Languages[];
extern const int32_t LanguageCount;

// The code of a language name (exact, case-sensitive), or "".
StringT<char> LanguageToCode(const StringT<char>& language);
// The language of a locale name such as "en-US" from its first two letters,
// always one of the names; "pt-PT" and anything unknown give "english".
StringT<char> LanguageFromLocale(const StringT<char>& locale);

}
