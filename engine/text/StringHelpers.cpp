#include "engine/text/StringHelpers.h"

#include <cstring>
#include <string_view>

namespace Kest {

StringT<char> ReplaceAll(const StringT<char>& source, const StringT<char>& pattern, const StringT<char>& replacement)
{
    // The same object as source and pattern matches once as a whole, also when
    // empty, where the general rule would return the source.
    if (&source == &pattern)
        return replacement;
    // The result is a new string and the arguments are only read, so a
    // replacement that is the source itself needs no copy.
    if (pattern.empty())
        return source;
    const std::string_view text(source.data(), static_cast<size_t>(source.size()));
    const std::string_view what(pattern.data(), static_cast<size_t>(pattern.size()));
    const std::string_view with(replacement.data(), static_cast<size_t>(replacement.size()));
    // Counted first so the result is allocated once: the string grows in
    // steps of 4096 bytes past that size, which would copy a long text over
    // and over.
    int64_t matches = 0;
    for (size_t found = text.find(what); found != std::string_view::npos; found = text.find(what, found + what.size()))
        ++matches;
    if (matches == 0)
        return source;
    const int64_t size = static_cast<int64_t>(text.size()) + matches * (static_cast<int64_t>(with.size()) - static_cast<int64_t>(what.size()));
    StringT<char> result;
    if (size > StringT<char>::MaxSize)
        return source.ReplaceAll(StringViewT<char>(pattern), StringViewT<char>(replacement));
    result.Reserve(static_cast<int32_t>(size));
    size_t start = 0;
    for (size_t found = text.find(what); found != std::string_view::npos; found = text.find(what, start)) {
        result.Append(text.data() + start, static_cast<int32_t>(found - start));
        result.Append(with.data(), static_cast<int32_t>(with.size()));
        start = found + what.size();
    }
    result.Append(text.data() + start, static_cast<int32_t>(text.size() - start));
    return result;
}

void ReplaceAllInPlace(StringT<char>& text, const StringT<char>& pattern, const StringT<char>& replacement)
{
    text = ReplaceAll(text, pattern, replacement);
}

int32_t FindSubstring(const StringT<char>& text, const StringT<char>& pattern, int32_t start)
{
    return text.Find(StringViewT<char>(pattern), start);
}

bool StartsWith(const StringT<char>& text, const StringT<char>& prefix)
{
    return text.StartsWith(StringViewT<char>(prefix));
}

bool StringLess(const StringT<char>& first, const StringT<char>& second)
{
    // strcmp compares as unsigned char and stops at the first zero byte.
    return std::strcmp(first.c_str(), second.c_str()) < 0;
}

StringT<char> Left(const StringT<char>& text, int32_t count)
{
    return text.Left(count);
}

}
