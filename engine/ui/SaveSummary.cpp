#include "engine/ui/SaveSummary.h"

#include "engine/json/JsonHelper.h"

namespace Kest {

namespace {

// The member names of one source; the two replies spell the same facts apart.
struct SummaryKeys {
    const char* lastInstallId;
    const char* id;   // null: the source has no id
    const char* level;
    const char* gems;
    const char* gold;
    const char* exp;
    const char* totalPurchased;
    const char* updatedAt;
    const char* avatarName;
    const char* dwhUserId;
    const char* migrations;
    const char* sku;
    const char* support;
};

constexpr SummaryKeys ServerSaveKeys {
    "save_last_install_id", nullptr, "save_level", "save_gem", "save_gold", "save_exp", "totalPurchased",
    "save_updated", "avatarName", "save_dwh_user_id", "save_migrations", "save_sku", "support",
};

constexpr SummaryKeys AccountKeys {
    "lastInstallId", "id", "level", "gems", "gold", "exp", "totalPurchased",
    "lastOnlineAt", "avatarName", "dwhUserId", "saveMigration", "sku", "support",
};

SaveSummary Read(JsonObject* json, const SummaryKeys& keys, SaveSummary::Source source)
{
    const JsonHelper helper(json);
    SaveSummary summary;
    summary.lastInstallId = helper.GetInt64(keys.lastInstallId, -1);
    if (keys.id)
        summary.id = helper.GetInt(keys.id, -1);
    summary.level = helper.GetInt(keys.level, -1);
    summary.gems = helper.GetInt64(keys.gems, -1);
    summary.gold = helper.GetInt64(keys.gold, -1);
    summary.exp = helper.GetInt64(keys.exp, -1);
    summary.totalPurchased = helper.GetFloat(keys.totalPurchased, -1.0f);
    // A negative time is no time; GetUInt gives 0 for it and for a missing member.
    summary.updatedAt = helper.GetUInt(keys.updatedAt, 0);
    summary.source = source;
    summary.avatarName = helper.GetString(keys.avatarName);
    summary.dwhUserId = helper.GetObjectId(keys.dwhUserId);
    if (const JsonArrayCollection* names = helper.GetArray(keys.migrations)) {
        for (const auto& item : names->GetItems())
            summary.migrations.insert(item->ToString());
    }
    summary.sku = helper.GetString(keys.sku);
    summary.support = helper.GetString(keys.support);
    return summary;
}

}

SaveSummary SaveSummary::FromServerSaveReply(JsonObject* reply)
{
    return Read(reply, ServerSaveKeys, ServerSave);
}

SaveSummary SaveSummary::FromAccountObject(JsonObject* account)
{
    return Read(account, AccountKeys, Account);
}

}
