#include "engine/json/JsonText.h"

#include <cstring>
#include <ostream>

namespace Kest {

bool JsonText::operator==(StringViewT<char> other) const
{
    // Empty views may hold no storage at all: memcmp must not see their null data.
    return m_length == other.size()
        && (m_length == 0 || std::memcmp(data(), other.data(), static_cast<size_t>(m_length)) == 0);
}

const JsonText& JsonText::Empty()
{
    // The hash is that of the empty text, so an empty member name needs no record of its own.
    alignas(JsonText) static char storage[sizeof(JsonText) + 1] {};
    static const JsonText* empty = Place(storage, nullptr, 0, HashText(StringViewT<char>()));
    return *empty;
}

JsonText* JsonText::Place(void* memory, const char* text, int32_t length, uint32_t hash)
{
    auto* record = ::new (memory) JsonText(length, hash);
    char* characters = reinterpret_cast<char*>(record + 1);
    if (length > 0)
        std::memcpy(characters, text, static_cast<size_t>(length));
    characters[length] = 0;
    return record;
}

void PrintTo(const JsonText& text, std::ostream* out)
{
    *out << '"';
    out->write(text.data(), text.size());
    *out << '"';
}

}
