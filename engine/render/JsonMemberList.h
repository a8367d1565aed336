#pragma once

#include "engine/json/Forward.h"
#include "engine/text/StringT.h"

#include <memory>
#include <vector>

namespace Kest {

class Stream;

// The members of a JSON text whose root is an object, in file order and
// with repeated names kept: data files where a later member with the same
// name means something (a duplicate to report, entries to merge) cannot be
// read through a tree, which keeps one member per name.
class JsonMemberList {
public:
    struct Member {
        StringT<char> name;
        std::unique_ptr<JsonObject> value; // null when the value cannot be read
    };

    // False, with no members, when the text is not one object.
    bool Read(Stream& stream);
    bool Read(const char* text, int32_t length);

    const std::vector<Member>& GetMembers() const { return m_members; }

private:
    std::vector<Member> m_members;
};

}
