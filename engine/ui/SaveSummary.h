#pragma once

#include "engine/json/Forward.h"
#include "engine/text/ObjectId.h"
#include "engine/text/StringT.h"

#include <cstdint>
#include <unordered_set>

namespace Kest {

// The short summary of one player save, from which the save synchronisation
// compares the save on the device with the saves the server knows. Plain
// value: readers fill the fields directly; copies are deep.
struct SaveSummary {
    enum Source : int32_t {
        Local = 0,        // built from the local save
        ServerSave = 1,   // the "save_" members of the authorisation reply
        Account = 2,      // the "account" object of the authorisation reply
    };

    // -1 (all bits set) marks the numbers no reader has filled.
    int64_t lastInstallId { -1 };
    int32_t id { -1 };
    int32_t level { -1 };
    int64_t gems { -1 };
    int64_t gold { -1 };
    int64_t exp { -1 };
    float totalPurchased { -1.0f };
    uint32_t updatedAt { 0 };
    Source source { Local };
    StringT<char> avatarName;
    ObjectId dwhUserId;
    std::unordered_set<StringT<char>> migrations;
    StringT<char> sku;
    StringT<char> support;

    // From the "save_" members of an authorisation reply; source ServerSave.
    // "id" is never read there, so id stays -1.
    static SaveSummary FromServerSaveReply(JsonObject* reply);
    // From the "account" object of an authorisation reply; source Account.
    static SaveSummary FromAccountObject(JsonObject* account);
};

}
