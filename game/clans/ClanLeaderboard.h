#pragma once

#include "engine/text/NameHash.h"
#include "engine/text/StringT.h"
#include "game/clans/ClanIcon.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace Kest {

class JsonObjectCollection;
struct ClanLeaderboardChanges;

// The leaderboard of one clan race: the clans with their scores and places
// and the score checkpoints, as the server sends it and the game saves it.
class ClanLeaderboard {
public:
    // At most this many checkpoints are kept.
    static constexpr int32_t MaxCheckpoints = 100;

    // One clan of the leaderboard; clans are matched by their id.
    struct Member {
        StringT<char> clanId;
        StringT<char16_t> name;
        ClanIcon icon;
        StringT<char> color;
        int32_t score { 0 };
        int32_t place { 0 }; // 1 is the first place

        bool operator==(const Member&) const = default;

        // "clanId", "name", "icon", "color", "score", "place"; missing ones stay empty or 0.
        void Load(const JsonObjectCollection* json);
        // The same members; empty texts and an empty icon, and scores or
        // places below 1, are left out.
        void Save(JsonObjectCollection* json) const;
    };

    struct Checkpoint {
        int32_t id { 1 }; // never 0
        int32_t requiredScore { 0 };

        bool operator==(const Checkpoint&) const = default;
    };

    // Replaces everything with the record's content. Checkpoints are read in
    // order until their ids go down (checked from the third on) or 100 are
    // kept; an id of 0 counts as 1. A longer list is reported to the
    // developer statistics.
    void Load(const JsonObjectCollection* json);
    // Ids, state and the maximum score only when set, members only when
    // there are some, checkpoints always.
    void Save(JsonObjectCollection* json) const;

    // Ascending place; members of equal place keep no defined order.
    void SortByPlace();
    // The first member with the clan id, or null.
    const Member* FindMember(StringViewT<char> clanId) const;
    // What changed from the other leaderboard to this one.
    ClanLeaderboardChanges Diff(const ClanLeaderboard& other) const;

    StringT<char> tourneyId;
    StringT<char> tourneyState;
    int32_t maxScore { 0 };
    std::vector<Member> members;
    std::vector<Checkpoint> checkpoints;
};

// Clan ids hash with the engine's name hash.
struct ClanIdHash {
    size_t operator()(const StringT<char>& clanId) const { return HashName(clanId); }
};

// The differences between two leaderboards, by clan id.
struct ClanLeaderboardChanges {
    // A clan present in both whose place or score differs.
    struct Change {
        StringT<char> clanId;
        int32_t place { 0 };
        int32_t otherPlace { 0 };
        int32_t score { 0 };
        int32_t otherScore { 0 };

        bool operator==(const Change&) const = default;
    };

    // Clans of the other leaderboard that this one lacks.
    std::unordered_map<StringT<char>, ClanLeaderboard::Member, ClanIdHash> removed;
    std::unordered_map<StringT<char>, Change, ClanIdHash> changed;
    // Clans of this leaderboard that the other lacks.
    std::unordered_map<StringT<char>, ClanLeaderboard::Member, ClanIdHash> added;
};

}
