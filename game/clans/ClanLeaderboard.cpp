#include "game/clans/ClanLeaderboard.h"

#include "engine/json/JsonArrayCollection.h"
#include "engine/json/JsonHelper.h"
#include "engine/json/JsonObjectCollection.h"
#include "engine/json/ParamList.h"
#include "engine/text/Encoding.h"
#include "game/services/Statistics.h"

#include <algorithm>

namespace Kest {

namespace {

JsonObjectCollection* AsObject(JsonObject* value)
{
    return value && value->GetType() == JsonType::Object ? static_cast<JsonObjectCollection*>(value) : nullptr;
}

void ReportLongCheckpointList(int32_t count)
{
    Statistics* statistics = GetStatistics();
    if (!statistics)
        return;
    ParamList params;
    params.SetString("collection", "id");
    params.SetInt("size", count);
    statistics->SendDevEvent("collectionSizeWarning", params);
}

}

void ClanLeaderboard::Member::Load(const JsonObjectCollection* json)
{
    const JsonHelper helper(const_cast<JsonObjectCollection*>(json));
    clanId = helper.GetString("clanId");
    name = Utf8ToWide(helper.GetString("name"));
    icon.Load(helper.GetObject("icon"));
    color = helper.GetString("color");
    score = helper.GetInt("score", 0);
    place = helper.GetInt("place", 0);
}

void ClanLeaderboard::Member::Save(JsonObjectCollection* json) const
{
    JsonHelper helper(json);
    if (!clanId.IsEmpty())
        helper.SetString("clanId", clanId);
    if (!name.IsEmpty())
        helper.SetString("name", WideToUtf8(name));
    if (!icon.IsEmpty() && json)
        icon.Save(json->Insert("icon", JsonObjectCollection::Create()));
    if (!color.IsEmpty())
        helper.SetString("color", color);
    if (score >= 1)
        helper.SetInt("score", score);
    if (place >= 1)
        helper.SetInt("place", place);
}

void ClanLeaderboard::Load(const JsonObjectCollection* json)
{
    members.clear();
    checkpoints.clear();
    const JsonHelper helper(const_cast<JsonObjectCollection*>(json));
    tourneyId = helper.GetString("tourneyId");
    tourneyState = helper.GetString("tourneyState");
    maxScore = helper.GetInt("maxScore", 0);

    if (const JsonArrayCollection* list = helper.GetArray("members")) {
        members.reserve(static_cast<size_t>(list->GetCount()));
        for (int32_t i = 0; i < list->GetCount(); ++i) {
            Member member;
            member.Load(AsObject(list->GetAt(i)));
            members.push_back(std::move(member));
        }
    }

    if (const JsonArrayCollection* list = helper.GetArray("checkpoints")) {
        if (list->GetCount() > MaxCheckpoints)
            ReportLongCheckpointList(list->GetCount());
        for (int32_t i = 0; i < list->GetCount(); ++i) {
            const JsonHelper item(AsObject(list->GetAt(i)));
            Checkpoint checkpoint;
            checkpoint.id = item.GetInt("id", 0);
            if (checkpoint.id == 0)
                checkpoint.id = 1;
            checkpoint.requiredScore = item.GetInt("requiredScore", 0);
            // Ids rise; the first two are taken as they come.
            if (checkpoints.size() >= 2
                && static_cast<uint32_t>(checkpoints.back().id) > static_cast<uint32_t>(checkpoint.id))
                break;
            if (static_cast<int32_t>(checkpoints.size()) >= MaxCheckpoints)
                break;
            checkpoints.push_back(checkpoint);
        }
    }
}

void ClanLeaderboard::Save(JsonObjectCollection* json) const
{
    JsonHelper helper(json);
    if (helper.IsNull())
        return;
    if (!tourneyId.IsEmpty())
        helper.SetString("tourneyId", tourneyId);
    if (!tourneyState.IsEmpty())
        helper.SetString("tourneyState", tourneyState);
    if (maxScore >= 1)
        helper.SetInt("maxScore", maxScore);
    // Containers are joined to the document empty and filled in place.
    if (!members.empty()) {
        JsonArrayCollection* list = json->Insert("members", JsonArrayCollection::Create());
        list->Reserve(static_cast<int32_t>(members.size()));
        for (const Member& member : members)
            member.Save(list->Append(JsonObjectCollection::Create()));
    }
    JsonArrayCollection* list = json->Insert("checkpoints", JsonArrayCollection::Create());
    list->Reserve(static_cast<int32_t>(checkpoints.size()));
    for (const Checkpoint& checkpoint : checkpoints) {
        JsonHelper item(list->Append(JsonObjectCollection::Create()));
        item.SetInt("id", checkpoint.id);
        item.SetInt("requiredScore", checkpoint.requiredScore);
    }
}

void ClanLeaderboard::SortByPlace()
{
    std::sort(members.begin(), members.end(), [](const Member& a, const Member& b) { return a.place < b.place; });
}

const ClanLeaderboard::Member* ClanLeaderboard::FindMember(StringViewT<char> clanId) const
{
    for (const Member& member : members)
        if (StringViewT<char>(member.clanId) == clanId)
            return &member;
    return nullptr;
}

ClanLeaderboardChanges ClanLeaderboard::Diff(const ClanLeaderboard& other) const
{
    ClanLeaderboardChanges changes;
    // A later member with the same clan id does not replace the first.
    std::unordered_map<StringT<char>, const Member*, ClanIdHash> theirs;
    for (const Member& member : other.members)
        theirs.try_emplace(member.clanId, &member);
    std::unordered_map<StringT<char>, const Member*, ClanIdHash> ours;
    for (const Member& member : members)
        ours.try_emplace(member.clanId, &member);

    if (members.empty()) {
        for (const auto& [clanId, member] : theirs)
            changes.removed.try_emplace(clanId, *member);
        return changes;
    }
    for (const auto& [clanId, member] : theirs)
        if (!ours.count(clanId))
            changes.removed.try_emplace(clanId, *member);
    for (const auto& [clanId, member] : ours) {
        auto found = theirs.find(clanId);
        if (found == theirs.end()) {
            changes.added.try_emplace(clanId, *member);
            continue;
        }
        const Member& previous = *found->second;
        if (member->score != previous.score || member->place != previous.place)
            changes.changed.try_emplace(clanId, ClanLeaderboardChanges::Change { clanId, member->place, previous.place,
                                                                                member->score, previous.score });
    }
    return changes;
}

}
