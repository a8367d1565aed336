#pragma once

#include "engine/text/StringT.h"

namespace Kest {

class JsonObjectCollection;

// A clan's coat of arms: the names of its three image layers, back to front.
struct ClanIcon {
    StringT<char> back;
    StringT<char> mid;
    StringT<char> over;

    bool IsEmpty() const { return back.IsEmpty() && mid.IsEmpty() && over.IsEmpty(); }
    bool operator==(const ClanIcon&) const = default;

    // "back", "mid" and "over" as texts; a missing member or object gives an
    // empty text.
    void Load(const JsonObjectCollection* json);
    // The same members, each only when its text is not empty.
    void Save(JsonObjectCollection* json) const;
};

}
