#pragma once

#include "engine/core/Array.h"
#include "engine/text/CheckedAlloc.h"
#include "engine/text/CharUtils.h"
#include "engine/text/Forward.h"
#include "engine/text/StringViewT.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>

namespace Kest {

// The engine's string: StringT<char> holds UTF-8, StringT<char16_t> UTF-16 code
// units. Sizes are signed 32-bit counts of characters without the terminator;
// the text is always followed by a zero character and data() is never null.
// Short texts (15 narrow characters, 7 wide units) live in the object itself.
// Out-of-range positions, non-positive lengths and results beyond MaxSize leave
// the string unchanged without a report.
template <typename T>
class StringT {
public:
    using CharType = T;
    static constexpr int32_t MaxSize = 0x7FFFFFFE;
    // Characters that fit the inline block without a heap buffer.
    static constexpr int32_t SmallCapacity = static_cast<int32_t>(16 / sizeof(T)) - 1;

    StringT() noexcept { m_storage.small[0] = 0; }
    // A null pointer or an empty text gives an empty string.
    StringT(const T* text);
    // A length below 1 or above MaxSize gives an empty string.
    StringT(const T* text, int32_t length);
    explicit StringT(StringViewT<T> text);
    StringT(const StringT& other);
    // Takes the heap buffer (or copies the inline block); the source is left empty.
    StringT(StringT&& other) noexcept;
    ~StringT();

    StringT& operator=(const StringT& other);
    StringT& operator=(StringT&& other) noexcept;
    StringT& operator=(const T* text);
    void Assign(const T* text, int32_t length);

    int32_t size() const { return m_size; }
    int32_t length() const { return m_size; }
    int32_t Size() const { return m_size; }
    int32_t capacity() const { return m_capacity; }
    bool empty() const { return m_size == 0; }
    bool IsEmpty() const { return m_size == 0; }
    const T* data() const { return IsSmall() ? m_storage.small : m_storage.heap; }
    T* data() { return IsSmall() ? m_storage.small : m_storage.heap; }
    const T* c_str() const { return data(); }
    T& operator[](int32_t index) { return data()[index]; }
    const T& operator[](int32_t index) const { return data()[index]; }
    const T* begin() const { return data(); }
    const T* end() const { return data() + m_size; }

    // Grows the capacity to at least n (doubling below 4096 bytes, then in
    // steps of 4096 bytes); the text stays.
    void Reserve(int32_t n);
    // Size 0; the capacity stays.
    void Clear();
    // Sets the size to n (0..MaxSize); new characters are zero. Lets callers
    // fill the buffer directly.
    void Resize(int32_t n);

    // Inserts at 0..size(); ignored for a bad position, a length below 1 or an
    // overflow of MaxSize.
    void Insert(int32_t position, const T* text, int32_t length);
    void Append(const T* text, int32_t length);
    void Append(const T* text);
    void Append(T character);
    void Append(const StringT& text);
    void Append(StringViewT<T> text);
    StringT& operator+=(const StringT& text) { Append(text); return *this; }
    StringT& operator+=(const T* text) { Append(text); return *this; }
    StringT& operator+=(T character) { Append(character); return *this; }

    // Characters max(position, 0) .. min(position + count, size()).
    StringT Substring(int32_t position, int32_t count) const;
    StringT Left(int32_t n) const { return Substring(0, n); }
    StringT Right(int32_t n) const { return Substring(m_size - n, n); }

    // First index at or after max(from, 0) where the pattern starts; -1 when
    // from is at or past the end or nothing matches.
    int32_t Find(const T* pattern, int32_t length, int32_t from = 0) const;
    int32_t Find(StringViewT<T> pattern, int32_t from = 0) const;
    int32_t Find(T character, int32_t from = 0) const;
    bool Contains(StringViewT<T> pattern) const { return Find(pattern) >= 0; }

    // Every non-overlapping occurrence, found left to right, replaced; an empty
    // pattern gives a copy.
    StringT ReplaceAll(StringViewT<T> pattern, StringViewT<T> replacement) const;

    // Copies without leading, trailing or both kinds of white space.
    StringT TrimLeft() const;
    StringT TrimRight() const;
    StringT Trim() const;

    bool StartsWith(StringViewT<T> prefix) const;
    // An empty suffix always matches; a suffix longer than the string never does.
    bool EndsWith(StringViewT<T> suffix) const;

    // Whole-text comparisons (embedded zero characters count).
    bool operator==(const StringT& other) const;
    bool operator==(const T* other) const;
    bool operator!=(const StringT& other) const { return !(*this == other); }
    bool operator!=(const T* other) const { return !(*this == other); }
    // Ordinal order by unsigned character value, for sorted containers.
    bool operator<(const StringT& other) const;

private:
    bool IsSmall() const { return m_capacity <= SmallCapacity; }
    void SetLength(int32_t size);

    union Storage {
        T small[16 / sizeof(T)];
        T* heap;
    } m_storage;
    int32_t m_size { 0 };
    int32_t m_capacity { 0 };
};

extern template class StringT<char>;
extern template class StringT<char16_t>;

// New string of the two texts, reserved once for both.
StringT<char> Concat(const char* first, const StringT<char>& second);
StringT<char> Concat(const StringT<char>& first, const char* second);
StringT<char> Concat(const StringT<char>& first, const StringT<char>& second);
StringT<char16_t> Concat(const StringT<char16_t>& first, const char16_t* second);
StringT<char16_t> Concat(const StringT<char16_t>& first, const StringT<char16_t>& second);
StringT<char16_t> Concat(const char16_t* first, int32_t firstLength, const char16_t* second, int32_t secondLength);

StringT<char> operator+(const StringT<char>& first, const StringT<char>& second);
StringT<char> operator+(const StringT<char>& first, const char* second);
StringT<char> operator+(const char* first, const StringT<char>& second);
StringT<char16_t> operator+(const StringT<char16_t>& first, const StringT<char16_t>& second);
StringT<char16_t> operator+(const StringT<char16_t>& first, const char16_t* second);
StringT<char16_t> operator+(const char16_t* first, const StringT<char16_t>& second);

// Clears out, then splits the text (up to its first zero character) at every
// character of the zero-terminated delimiter set. Empty parts between
// delimiters are kept unless skipEmpty; an empty last part is never kept.
void SplitString(const char* text, const char* delimiters, Array<StringT<char>>& out, bool skipEmpty);
void SplitString(const StringT<char>& text, const char* delimiters, Array<StringT<char>>& out, bool skipEmpty);

// Lower-case copy; only A to Z change.
StringT<char> StringToLower(const StringT<char>& text);
StringT<char> StringToUpper(const StringT<char>& text);

// djb2 over the bytes up to the first zero character (or the view's end):
// h = 5381, then h * 33 + byte taken as a signed 8-bit value, 32-bit unsigned.
// Every string-keyed map, the JSON member index and product type ids use it.
uint32_t HashText(const char* text);
uint32_t HashText(StringViewT<char> text);
inline uint32_t StringHash(const char* text) { return HashText(text); }
inline uint32_t StringHash(StringViewT<char> text) { return HashText(text); }

// Key equality of string-keyed maps: equal sizes and equal characters up to
// the first zero character.
bool StringKeyEqual(const StringT<char>& first, const StringT<char>& second);

// Readable test failure messages (GoogleTest finds these by argument lookup);
// wide text is shown as UTF-8.
void PrintTo(const StringT<char>& text, std::ostream* out);
void PrintTo(const StringT<char16_t>& text, std::ostream* out);

}

template <>
struct std::hash<Kest::StringT<char>> {
    size_t operator()(const Kest::StringT<char>& text) const { return Kest::HashText(text); }
};

template <>
struct std::equal_to<Kest::StringT<char>> {
    bool operator()(const Kest::StringT<char>& first, const Kest::StringT<char>& second) const
    {
        return Kest::StringKeyEqual(first, second);
    }
};

template <>
struct std::hash<Kest::StringT<char16_t>> {
    size_t operator()(const Kest::StringT<char16_t>& text) const;
};
