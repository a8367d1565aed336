#include "engine/text/IsCharacterAllowed.h"

namespace Kest {

bool IsCharacterAllowed(const StringT<char16_t>& text, int32_t index, char16_t character, const StringT<char>& rule,
                        const StringT<char16_t>& dictionary)
{
    const bool listed = dictionary.Find(character) >= 0;
    if (rule == "includeOnly")
        return listed;
    if (rule == "exclude")
        return !listed;
    if (rule == "exclude_spaces") {
        if (listed)
            return false;
        if (character != u' ')
            return true;
        if (index <= 0)
            return false;
        // An index past the text has no unit after it; one before it is
        // always there since index > 0 (clamped to the text).
        const int32_t before = index - 1 < text.Size() ? index - 1 : text.Size() - 1;
        if (before >= 0 && text[before] == u' ')
            return false;
        if (index < text.Size() && text[index] == u' ')
            return false;
        return true;
    }
    return true;
}

}
