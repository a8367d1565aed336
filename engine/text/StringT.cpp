#include "engine/text/StringT.h"

#include "engine/text/Encoding.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <type_traits>

namespace Kest {

namespace {

// Buffer size in characters (terminator included) for a text of t characters:
// powers of two from the inline block up to one 4096-byte page, then whole
// pages, so large strings grow linearly instead of doubling.
template <typename T>
int64_t BufferSizeFor(int32_t t)
{
    constexpr int64_t inlineUnits = 16 / sizeof(T);
    constexpr int64_t pageUnits = 4096 / sizeof(T);
    if (t < pageUnits) {
        int64_t size = inlineUnits;
        while (size <= t)
            size <<= 1;
        return size;
    }
    return (t / pageUnits + 1) * pageUnits;
}

template <typename T>
inline bool IsSpaceOf(T c)
{
    if constexpr (sizeof(T) == 1)
        return IsSpace(c);
    else
        return IsSpaceW(c);
}

template <typename T>
inline void CopyUnits(T* to, const T* from, int32_t count)
{
    std::memcpy(to, from, sizeof(T) * static_cast<size_t>(count));
}

}

template <typename T>
StringT<T>::StringT(const T* text)
    : StringT()
{
    StringViewT<T> view(text);
    Assign(view.data(), view.size());
}

template <typename T>
StringT<T>::StringT(const T* text, int32_t length)
    : StringT()
{
    Assign(text, length);
}

template <typename T>
StringT<T>::StringT(StringViewT<T> text)
    : StringT()
{
    Assign(text.data(), text.size());
}

template <typename T>
StringT<T>::StringT(const StringT& other)
    : StringT()
{
    Assign(other.data(), other.m_size);
}

template <typename T>
StringT<T>::StringT(StringT&& other) noexcept
{
    m_storage = other.m_storage;
    m_size = other.m_size;
    m_capacity = other.m_capacity;
    other.m_storage.small[0] = 0;
    other.m_size = 0;
    other.m_capacity = 0;
}

template <typename T>
StringT<T>::~StringT()
{
    if (!IsSmall())
        std::free(m_storage.heap);
}

template <typename T>
StringT<T>& StringT<T>::operator=(const StringT& other)
{
    if (this != &other)
        Assign(other.data(), other.m_size);
    return *this;
}

template <typename T>
StringT<T>& StringT<T>::operator=(StringT&& other) noexcept
{
    if (this != &other) {
        if (!IsSmall())
            std::free(m_storage.heap);
        m_storage = other.m_storage;
        m_size = other.m_size;
        m_capacity = other.m_capacity;
        other.m_storage.small[0] = 0;
        other.m_size = 0;
        other.m_capacity = 0;
    }
    return *this;
}

template <typename T>
StringT<T>& StringT<T>::operator=(const T* text)
{
    StringViewT<T> view(text);
    Assign(view.data(), view.size());
    return *this;
}

template <typename T>
void StringT<T>::Assign(const T* text, int32_t length)
{
    if (!text || length < 1 || length > MaxSize) {
        SetLength(0);
        return;
    }
    const T* own = data();
    if (text >= own && text <= own + m_capacity) {
        // A range of this very string: copy it out before the buffer changes.
        StringT copy(text, length);
        *this = std::move(copy);
        return;
    }
    if (length > m_capacity) {
        // Nothing of the old text is kept, so the buffer is not carried over.
        SetLength(0);
        Reserve(length);
    }
    CopyUnits(data(), text, length);
    SetLength(length);
}

template <typename T>
void StringT<T>::Reserve(int32_t n)
{
    if (n <= m_capacity || n > MaxSize)
        return;
    int32_t t = n > m_size ? n : m_size;
    int64_t bufferSize = BufferSizeFor<T>(t);
    if (bufferSize > static_cast<int64_t>(MaxSize) + 1)
        bufferSize = static_cast<int64_t>(MaxSize) + 1;
    int32_t capacity = static_cast<int32_t>(bufferSize - 1);
    if (capacity <= SmallCapacity) {
        m_capacity = capacity;
        return;
    }
    size_t bytes = sizeof(T) * static_cast<size_t>(bufferSize);
    if (IsSmall()) {
        T* buffer = static_cast<T*>(CheckedMalloc(bytes));
        CopyUnits(buffer, m_storage.small, m_size + 1);
        m_storage.heap = buffer;
    } else {
        m_storage.heap = static_cast<T*>(CheckedRealloc(m_storage.heap, bytes));
    }
    m_capacity = capacity;
}

template <typename T>
void StringT<T>::Clear()
{
    SetLength(0);
}

template <typename T>
void StringT<T>::Resize(int32_t n)
{
    if (n < 0 || n > MaxSize)
        return;
    if (n > m_size) {
        Reserve(n);
        std::memset(data() + m_size, 0, sizeof(T) * static_cast<size_t>(n - m_size));
    }
    SetLength(n);
}

template <typename T>
void StringT<T>::SetLength(int32_t size)
{
    m_size = size;
    data()[size] = 0;
}

template <typename T>
void StringT<T>::Insert(int32_t position, const T* text, int32_t length)
{
    if (position < 0 || position > m_size || length < 1 || !text)
        return;
    if (static_cast<int64_t>(m_size) + length > MaxSize)
        return;
    const T* own = data();
    if (text >= own && text <= own + m_capacity) {
        // Inserting a range of this string: the buffer may move below.
        StringT copy(text, length);
        Insert(position, copy.data(), length);
        return;
    }
    Reserve(m_size + length);
    T* buffer = data();
    std::memmove(buffer + position + length, buffer + position, sizeof(T) * static_cast<size_t>(m_size - position));
    CopyUnits(buffer + position, text, length);
    SetLength(m_size + length);
}

template <typename T>
void StringT<T>::Append(const T* text, int32_t length)
{
    Insert(m_size, text, length);
}

template <typename T>
void StringT<T>::Append(const T* text)
{
    StringViewT<T> view(text);
    Insert(m_size, view.data(), view.size());
}

template <typename T>
void StringT<T>::Append(T character)
{
    Insert(m_size, &character, 1);
}

template <typename T>
void StringT<T>::Append(const StringT& text)
{
    Insert(m_size, text.data(), text.m_size);
}

template <typename T>
void StringT<T>::Append(StringViewT<T> text)
{
    Insert(m_size, text.data(), text.size());
}

template <typename T>
StringT<T> StringT<T>::Substring(int32_t position, int32_t count) const
{
    if (m_size == 0 || count <= 0)
        return StringT();
    int64_t start = position > 0 ? position : 0;
    int64_t end = static_cast<int64_t>(position) + count;
    if (end > m_size)
        end = m_size;
    if (end <= start)
        return StringT();
    return StringT(data() + start, static_cast<int32_t>(end - start));
}

template <typename T>
int32_t StringT<T>::Find(const T* pattern, int32_t length, int32_t from) const
{
    StringViewT<T> checked(pattern, length);
    if (from < 0)
        from = 0;
    if (from >= m_size || length < 0 || (length > 0 && !pattern))
        return -1;
    if (length == 0)
        return from;
    const T* text = data();
    const T first = pattern[0];
    for (int32_t i = from; i + static_cast<int64_t>(length) <= m_size; ++i) {
        if (text[i] == first && std::memcmp(text + i, pattern, sizeof(T) * static_cast<size_t>(length)) == 0)
            return i;
    }
    return -1;
}

template <typename T>
int32_t StringT<T>::Find(StringViewT<T> pattern, int32_t from) const
{
    return Find(pattern.data(), pattern.size(), from);
}

template <typename T>
int32_t StringT<T>::Find(T character, int32_t from) const
{
    return Find(&character, 1, from);
}

template <typename T>
StringT<T> StringT<T>::ReplaceAll(StringViewT<T> pattern, StringViewT<T> replacement) const
{
    if (pattern.empty())
        return *this;
    // The views may point into this string; it is only read here, so that is safe.
    StringT result;
    int32_t start = 0;
    for (;;) {
        int32_t found = Find(pattern, start);
        if (found < 0)
            break;
        result.Append(data() + start, found - start);
        result.Append(replacement.data(), replacement.size());
        start = found + pattern.size();
    }
    result.Append(data() + start, m_size - start);
    return result;
}

template <typename T>
StringT<T> StringT<T>::TrimLeft() const
{
    const T* text = data();
    int32_t start = 0;
    while (start < m_size && IsSpaceOf(text[start]))
        ++start;
    return StringT(text + start, m_size - start);
}

template <typename T>
StringT<T> StringT<T>::TrimRight() const
{
    const T* text = data();
    int32_t end = m_size;
    while (end > 0 && IsSpaceOf(text[end - 1]))
        --end;
    return StringT(text, end);
}

template <typename T>
StringT<T> StringT<T>::Trim() const
{
    const T* text = data();
    int32_t start = 0;
    int32_t end = m_size;
    while (start < end && IsSpaceOf(text[start]))
        ++start;
    while (end > start && IsSpaceOf(text[end - 1]))
        --end;
    return StringT(text + start, end - start);
}

template <typename T>
bool StringT<T>::StartsWith(StringViewT<T> prefix) const
{
    return prefix.size() <= m_size && StringViewT<T>(data(), prefix.size()) == prefix;
}

template <typename T>
bool StringT<T>::EndsWith(StringViewT<T> suffix) const
{
    return suffix.size() <= m_size && StringViewT<T>(data() + m_size - suffix.size(), suffix.size()) == suffix;
}

template <typename T>
bool StringT<T>::operator==(const StringT& other) const
{
    return StringViewT<T>(*this) == StringViewT<T>(other);
}

template <typename T>
bool StringT<T>::operator==(const T* other) const
{
    return StringViewT<T>(*this) == StringViewT<T>(other);
}

template <typename T>
bool StringT<T>::operator<(const StringT& other) const
{
    int32_t common = m_size < other.m_size ? m_size : other.m_size;
    const T* a = data();
    const T* b = other.data();
    for (int32_t i = 0; i < common; ++i) {
        using U = std::make_unsigned_t<T>;
        if (a[i] != b[i])
            return static_cast<U>(a[i]) < static_cast<U>(b[i]);
    }
    return m_size < other.m_size;
}

template class StringT<char>;
template class StringT<char16_t>;

namespace {

template <typename T>
StringT<T> Join(const T* first, int32_t firstLength, const T* second, int32_t secondLength)
{
    StringT<T> result;
    result.Reserve(static_cast<int32_t>(
        std::min<int64_t>(static_cast<int64_t>(firstLength) + secondLength + 1, StringT<T>::MaxSize)));
    result.Insert(0, first, firstLength);
    result.Insert(result.size(), second, secondLength);
    return result;
}

}

StringT<char> Concat(const char* first, const StringT<char>& second)
{
    StringViewT<char> a(first);
    return Join(a.data(), a.size(), second.data(), second.size());
}

StringT<char> Concat(const StringT<char>& first, const char* second)
{
    StringViewT<char> b(second);
    return Join(first.data(), first.size(), b.data(), b.size());
}

StringT<char> Concat(const StringT<char>& first, const StringT<char>& second)
{
    return Join(first.data(), first.size(), second.data(), second.size());
}

StringT<char16_t> Concat(const StringT<char16_t>& first, const char16_t* second)
{
    StringViewT<char16_t> b(second);
    return Join(first.data(), first.size(), b.data(), b.size());
}

StringT<char16_t> Concat(const StringT<char16_t>& first, const StringT<char16_t>& second)
{
    return Join(first.data(), first.size(), second.data(), second.size());
}

StringT<char16_t> Concat(const char16_t* first, int32_t firstLength, const char16_t* second, int32_t secondLength)
{
    StringViewT<char16_t> a(first, firstLength);
    StringViewT<char16_t> b(second, secondLength);
    return Join(a.data(), a.size(), b.data(), b.size());
}

StringT<char> operator+(const StringT<char>& first, const StringT<char>& second) { return Concat(first, second); }
StringT<char> operator+(const StringT<char>& first, const char* second) { return Concat(first, second); }
StringT<char> operator+(const char* first, const StringT<char>& second) { return Concat(first, second); }
StringT<char16_t> operator+(const StringT<char16_t>& first, const StringT<char16_t>& second) { return Concat(first, second); }
StringT<char16_t> operator+(const StringT<char16_t>& first, const char16_t* second) { return Concat(first, second); }

StringT<char16_t> operator+(const char16_t* first, const StringT<char16_t>& second)
{
    StringViewT<char16_t> a(first);
    return Concat(a.data(), a.size(), second.data(), second.size());
}

void SplitString(const char* text, const char* delimiters, Array<StringT<char>>& out, bool skipEmpty)
{
    out.Clear();
    if (!text)
        return;
    bool isDelimiter[256] = {};
    if (delimiters)
        for (const char* d = delimiters; *d; ++d)
            isDelimiter[static_cast<unsigned char>(*d)] = true;
    // Counted first so that the array grows once: its growth in fixed steps
    // would copy the parts again every few dozen parts.
    int64_t upperBound = 1;
    for (const char* p = text; *p; ++p)
        upperBound += isDelimiter[static_cast<unsigned char>(*p)] ? 1 : 0;
    if (upperBound > out.Capacity() && upperBound < INT32_MAX)
        out.Reserve(static_cast<int32_t>(upperBound));
    const char* start = text;
    const char* p = text;
    for (; *p; ++p) {
        if (!isDelimiter[static_cast<unsigned char>(*p)])
            continue;
        if (p > start)
            out.Add(StringT<char>(start, static_cast<int32_t>(p - start)));
        else if (!skipEmpty)
            out.Add(StringT<char>());
        start = p + 1;
    }
    if (p > start)
        out.Add(StringT<char>(start, static_cast<int32_t>(p - start)));
}

void SplitString(const StringT<char>& text, const char* delimiters, Array<StringT<char>>& out, bool skipEmpty)
{
    SplitString(text.c_str(), delimiters, out, skipEmpty);
}

StringT<char> StringToLower(const StringT<char>& text)
{
    StringT<char> result(text);
    for (int32_t i = 0; i < result.size(); ++i)
        result[i] = ToLower(result[i]);
    return result;
}

StringT<char> StringToUpper(const StringT<char>& text)
{
    StringT<char> result(text);
    for (int32_t i = 0; i < result.size(); ++i)
        result[i] = ToUpper(result[i]);
    return result;
}

uint32_t HashText(const char* text)
{
    uint32_t hash = 5381;
    if (text)
        for (; *text; ++text)
            hash = hash * 33 + static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(*text)));
    return hash;
}

uint32_t HashText(StringViewT<char> text)
{
    uint32_t hash = 5381;
    for (char c : text) {
        if (c == 0)
            break;
        hash = hash * 33 + static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(c)));
    }
    return hash;
}

void PrintTo(const StringT<char>& text, std::ostream* out)
{
    *out << '"';
    out->write(text.data(), text.size());
    *out << '"';
}

void PrintTo(const StringT<char16_t>& text, std::ostream* out)
{
    PrintTo(WideToUtf8(StringViewT<char16_t>(text)), out);
}

bool StringKeyEqual(const StringT<char>& first, const StringT<char>& second)
{
    if (first.size() != second.size())
        return false;
    const char* a = first.data();
    const char* b = second.data();
    for (int32_t i = 0; i < first.size(); ++i) {
        if (a[i] != b[i])
            return false;
        if (a[i] == 0)
            return true;
    }
    return true;
}

}

size_t std::hash<Kest::StringT<char16_t>>::operator()(const Kest::StringT<char16_t>& text) const
{
    uint32_t hash = 5381;
    for (char16_t c : text)
        hash = hash * 33 + c;
    return hash;
}
