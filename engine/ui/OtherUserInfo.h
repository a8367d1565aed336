#pragma once

#include "engine/json/Forward.h"
#include "engine/text/StringT.h"

#include <cstdint>

namespace Kest {

// The short public record of another player that the server sends in friend
// and neighbour lists and in the suggested-neighbour reply.
struct OtherUserInfo {
    StringT<char> uid;
    StringT<char> userId;
    StringT<char> guid;
    int32_t saveCreatedTime { 0 };
    // The server sends UTF-8; names are shown, so they are kept decoded.
    StringT<char16_t> name;
    int32_t level { 0 };
    int32_t reputation { 0 };

    // Resets every field, then reads "uid", "user_id", "guid", "name",
    // "save_created_time", "level" and "reputation"; absent members (or a
    // value that is not an object) leave the defaults.
    void Read(JsonObject* json);
};

}
