#include "engine/locale/Localization.h"

#include "engine/core/Log.h"
#include "engine/io/Stream.h"
#include "engine/json/JsonObject.h"
#include "engine/json/JsonReader.h"
#include "engine/text/Encoding.h"

#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace Kest {

const LanguageInfo Languages[] = {
    { "english", "en" },
    { "danish", "da" },
    { "german", "de" },
    { "spanish", "es" },
    { "french", "fr" },
    { "italian", "it" },
    { "japanese", "ja" },
    { "korean", "ko" },
    { "dutch", "nl" },
    { "portuguese", "pt" },
    { "russian", "ru" },
    { "swedish", "sv" },
    { "chinese", "zh" },
    { "turkish", "tr" },
};
const int32_t LanguageCount = static_cast<int32_t>(sizeof(Languages) / sizeof(Languages[0]));

namespace {

// Buckets are chosen by the djb2 hash, but equality is the whole identifier:
// a hash collision between two real identifiers must not hand one of them the
// other's text.
struct IdentifierHash {
    using is_transparent = void;
    size_t operator()(StringViewT<char> identifier) const { return HashText(identifier); }
};

struct IdentifierEqual {
    using is_transparent = void;
    bool operator()(StringViewT<char> first, StringViewT<char> second) const { return first == second; }
};

struct Table {
    std::recursive_mutex mutex;
    // Node-based, so references to texts survive later insertions.
    std::unordered_map<StringT<char>, StringT<char16_t>, IdentifierHash, IdentifierEqual> entries;
    // Identifiers whose localized format was refused and reported.
    std::unordered_set<std::string> reportedFormats;
};

Table& GetTable()
{
    static Table table;
    return table;
}

const StringT<char16_t>& AddEntry(StringViewT<char> identifier, StringT<char16_t>& text)
{
    Table& table = GetTable();
    std::lock_guard<std::recursive_mutex> lock(table.mutex);
    auto found = table.entries.find(identifier);
    if (found != table.entries.end()) {
        Log("[Localization]: warning: Duplicate localization string '%s'.\n", StringT<char>(identifier).c_str());
        return found->second;
    }
    auto inserted = table.entries.emplace(StringT<char>(identifier), std::move(text));
    return inserted.first->second;
}

// The fallback is made only on a miss, so lookups that hit allocate nothing.
template <typename MakeFallback>
const StringT<char16_t>& FindOrAdd(StringViewT<char> identifier, MakeFallback&& makeFallback)
{
    Table& table = GetTable();
    {
        std::lock_guard<std::recursive_mutex> lock(table.mutex);
        auto found = table.entries.find(identifier);
        if (found != table.entries.end())
            return found->second;
    }
    // Not held while logging: a log listener may itself look up a text.
    Log("[Localization]: warning: '%s': unknown localized string identifier.\n", StringT<char>(identifier).c_str());
    StringT<char16_t> copy = makeFallback();
    return AddEntry(identifier, copy);
}

// Member texts of language documents write control characters as escapes.
// The passes run in this order over the whole text, so "\\\\n" ends as a line
// feed: the doubled backslash becomes one before the line-feed pass.
StringT<char> UnescapeControlCharacters(const StringT<char>& text)
{
    if (text.Find('\\') < 0)
        return text;
    return text.ReplaceAll("\\\\", "\\").ReplaceAll("\\n", "\n").ReplaceAll("\\t", "\t").ReplaceAll("\\r", "\r");
}

}

const StringT<char16_t>& Localization::Find(const StringT<char>& identifier, const StringT<char16_t>& fallback)
{
    return FindOrAdd(identifier, [&fallback] { return fallback; });
}

const StringT<char16_t>& Localization::Add(const StringT<char>& identifier, StringT<char16_t>& text)
{
    return AddEntry(identifier, text);
}

const StringT<char16_t>& Localization::AddString(const StringT<char>& identifier, const StringT<char16_t>& text)
{
    StringT<char16_t> copy = text;
    return AddEntry(identifier, copy);
}

void Localization::Load(Stream* stream)
{
    LoadJson(stream);
}

void Localization::LoadJson(Stream* stream)
{
    if (stream == nullptr || !stream->CanRead())
        return;
    std::unique_ptr<JsonObject> root = JsonReader::ReadStream(stream);
    if (!root || !root->IsObject())
        return;
    for (const JsonObjectCollection::Entry& member : root->AsObject()->GetMembers()) {
        if (!member.value)
            continue;
        // Arrays, objects and null give the empty text, which is still stored.
        StringT<char16_t> text = Utf8ToWide(UnescapeControlCharacters(member.value->ToString()));
        AddEntry(member.GetNameView(), text);
    }
    Log("[Localization]: Loaded %u localized strings.\n", static_cast<unsigned>(GetCount()));
}

void Localization::Clear()
{
    Table& table = GetTable();
    std::lock_guard<std::recursive_mutex> lock(table.mutex);
    table.entries.clear();
    table.reportedFormats.clear();
}

int32_t Localization::GetCount()
{
    Table& table = GetTable();
    std::lock_guard<std::recursive_mutex> lock(table.mutex);
    return static_cast<int32_t>(table.entries.size());
}

const StringT<char16_t>& Localize(const char* identifier)
{
    StringViewT<char> key(identifier);
    return FindOrAdd(key, [key] { return WidenAscii(key); });
}

const StringT<char16_t>& LocalizeString(const StringT<char>& identifier)
{
    return FindOrAdd(identifier, [&identifier] { return WidenAscii(identifier); });
}

const StringT<char16_t>& LocalizeWString(const StringT<char16_t>& identifier)
{
    return FindOrAdd(WideToUtf8(identifier), [&identifier] { return identifier; });
}

const StringT<char16_t>& LocalizeWithFallback(const StringT<char16_t>& identifier, const StringT<char16_t>& fallback)
{
    return FindOrAdd(WideToUtf8(identifier), [&fallback] { return fallback; });
}

bool FormatTakesArguments(const StringT<char16_t>& format, const char* arguments)
{
    const char16_t* f = format.c_str();
    const char16_t* const end = f + format.size();
    const char* expected = arguments != nullptr ? arguments : "";
    // Walks the conversions the way the engine's wide formatter reads them.
    while (f < end) {
        if (*f++ != u'%')
            continue;
        if (f < end && *f == u'%') {
            ++f;
            continue;
        }
        if (f < end && *f == u'0')
            ++f;
        while (f < end && *f >= u'0' && *f <= u'9')
            ++f;
        if (f < end && *f == u'.') {
            ++f;
            while (f < end && *f >= u'0' && *f <= u'9')
                ++f;
        }
        bool wideLength = false;   // an argument wider than int
        bool shortLength = false;
        if (f < end && *f == u'h') {
            shortLength = true;
            ++f;
            if (f < end && *f == u'h')
                ++f;
        } else if (f < end && *f == u'l') {
            ++f;
            if (f < end && *f == u'l') {
                ++f;
                wideLength = true;
            }
        } else if (f < end && *f == u'I') {
            if (end - f < 3 || f[1] != u'6' || f[2] != u'4')
                return false;
            f += 3;
            wideLength = true;
        }
        if (f >= end)
            return false;
        char kind = 0;
        switch (*f++) {
        case u'd': case u'i': case u'u': case u'x': case u'X': case u'o': case u'c':
            kind = wideLength ? 0 : 'i';
            break;
        case u's':
            // "%hs" reads a narrow string, which no caller of a localized format passes.
            kind = shortLength || wideLength ? 0 : 's';
            break;
        case u'S':
            kind = 's';
            break;
        case u'f': case u'g':
            kind = 'f';
            break;
        default:
            return false;
        }
        if (kind == 0 || *expected != kind)
            return false;
        ++expected;
    }
    return true;
}

StringT<char16_t> LocalizeFormat(const StringT<char16_t>& identifier, const StringT<char16_t>& fallback,
                                 const char* arguments)
{
    const StringT<char16_t>& text = LocalizeWithFallback(identifier, fallback);
    if (FormatTakesArguments(text, arguments))
        return text;
    // Timers format every frame: one line per identifier and loaded language
    // tells the translators without flooding the log.
    Table& table = GetTable();
    const StringT<char> key = WideToUtf8(identifier);
    bool first = false;
    {
        std::lock_guard<std::recursive_mutex> lock(table.mutex);
        first = table.reportedFormats.emplace(key.c_str(), static_cast<size_t>(key.size())).second;
    }
    if (first)
        Log("[Localization]: warning: '%s': localized format does not fit its arguments; the built-in format is used.\n",
            key.c_str());
    return fallback;
}

StringT<char> LanguageToCode(const StringT<char>& language)
{
    for (int32_t i = 0; i < LanguageCount; ++i) {
        if (language == Languages[i].name)
            return StringT<char>(Languages[i].code);
    }
    return StringT<char>();
}

StringT<char> LanguageFromLocale(const StringT<char>& locale)
{
    const StringT<char> code = StringToLower(locale.Left(2));
    // This one exception looks at the whole name exactly as given, not at the
    // lower-cased code: "pt-pt" and "pt-BR" still read Portuguese.
    if (locale == "pt-PT")
        return StringT<char>("english");
    for (int32_t i = 0; i < LanguageCount; ++i) {
        if (code == Languages[i].code)
            return StringT<char>(Languages[i].name);
    }
    return StringT<char>("english");
}

}
